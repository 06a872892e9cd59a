/*
 * Paints a light item over a view from a child widget that covers the view's whole rectangle. The
 * frame is never the widget's own geometry: it is kept as a centre and a size and applied by the
 * painter, so a change of frame, opacity or transform only asks for a repaint. An event filter on
 * the parent keeps the widget as large as the view. Painting sets up opacity and transform once,
 * then draws the content directly or, with a mask, through an image.
 */
#include "platform/views/ViewLayer.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// Paths of the same elements move point by point, as the platform's path animations do; others jump.
QVariant interpolatePath(const QPainterPath &from, const QPainterPath &to, qreal progress)
{
    // Only the counts are compared. With different counts the result stays at the start path until
    // progress reaches 1, then becomes the end path.
    if (from.elementCount() != to.elementCount())
        return QVariant::fromValue(progress < 1.0 ? from : to);
    // The copy keeps the element types of the start path and only positions change: x from 10 to
    // 30 at progress 0.25 gives 15.
    QPainterPath path = from;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element a = from.elementAt(i);
        const QPainterPath::Element b = to.elementAt(i);
        path.setElementPositionAt(i, a.x + (b.x - a.x) * progress, a.y + (b.y - a.y) * progress);
    }
    return QVariant::fromValue(path);
}

void registerInterpolators()
{
    // The static initialiser runs once per process, so each further layer costs only a check.
    static const bool registered = [] {
        qRegisterAnimationInterpolator<QPainterPath>(interpolatePath);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ViewLayer::ViewLayer()
{
    registerInterpolators();
    // The widget covers the whole view, so without this it would take the clicks meant for the
    // view and its subviews.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

ViewLayer::ViewLayer(const QRectF &frame) : ViewLayer()
{
    setFrame(frame);
}

QList<ViewLayer *> ViewLayer::sublayers(const QWidget *view)
{
    QList<ViewLayer *> result;
    // Qt keeps child widgets in stacking order in this list, which is what makes the result run
    // from back to front.
    for (QObject *child : view->children()) {
        if (auto *layer = qobject_cast<ViewLayer *>(child))
            result.append(layer);
    }
    return result;
}

void ViewLayer::addTo(QWidget *view)
{
    // The filter has to come off while parentWidget() still names the old view.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(view);
    setGeometry(view->rect());
    view->installEventFilter(this);
    // Changing the parent hides a widget, so it must be shown again. Raising before restacking
    // puts a new layer above those of equal z.
    show();
    raise();
    restack();
}

void ViewLayer::removeFromSuperlayer()
{
    // A layer without a view is left alone and not deleted, so a second call does nothing.
    if (!parentWidget())
        return;
    parentWidget()->removeEventFilter(this);
    hide();
    setParent(nullptr);
    deleteLater();
}

bool ViewLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Returning false lets the view handle its own resize as well.
    return false;
}

void ViewLayer::setFrame(const QRectF &frame)
{
    m_size = frame.size();
    m_position = frame.center();
    update();
}

void ViewLayer::setPosition(const QPointF &position)
{
    m_position = position;
    update();
}

void ViewLayer::setOpacity(qreal opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    update();
}

void ViewLayer::setTransform(const QTransform &transform)
{
    m_transform = transform;
    update();
}

void ViewLayer::setZPosition(qreal z)
{
    m_zPosition = z;
    restack();
}

void ViewLayer::restack()
{
    QWidget *view = parentWidget();
    if (!view)
        return;
    QList<ViewLayer *> layers = sublayers(view);
    // The stable sort keeps the present order among layers of equal z.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const ViewLayer *a, const ViewLayer *b) { return a->m_zPosition < b->m_zPosition; });
    // Works down from the top layer, which stays put, placing each one directly under its
    // successor.
    for (qsizetype i = layers.size() - 2; i >= 0; --i)
        layers[i]->stackUnder(layers[i + 1]);
}

void ViewLayer::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void ViewLayer::setMaskPath(const std::optional<QPainterPath> &mask)
{
    m_maskPath = mask;
    update();
}

void ViewLayer::setGradient(const QList<QColor> &colors, const QList<qreal> &locations, const QPointF &start,
                            const QPointF &end)
{
    m_gradientColors = colors;
    m_gradientLocations = locations;
    m_gradientStart = start;
    m_gradientEnd = end;
    update();
}

void ViewLayer::setPath(const QPainterPath &path)
{
    m_path = path;
    update();
}

void ViewLayer::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void ViewLayer::paintContent(QPainter &painter, const QRectF &bounds) const
{
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(bounds, m_backgroundColor);
    if (!m_gradientColors.isEmpty()) {
        QLinearGradient gradient(
            bounds.left() + m_gradientStart.x() * bounds.width(), bounds.top() + m_gradientStart.y() * bounds.height(),
            bounds.left() + m_gradientEnd.x() * bounds.width(), bounds.top() + m_gradientEnd.y() * bounds.height());
        // Colours without a location are spread evenly, so three give 0, 0.5 and 1. A single
        // colour takes 0, which avoids dividing by zero.
        for (qsizetype i = 0; i < m_gradientColors.size(); ++i) {
            const qreal location = i < m_gradientLocations.size()
                ? m_gradientLocations[i]
                : (m_gradientColors.size() == 1 ? 0.0 : qreal(i) / (m_gradientColors.size() - 1));
            gradient.setColorAt(qBound(0.0, location, 1.0), m_gradientColors[i]);
        }
        painter.fillRect(bounds, gradient);
    }
    if (!m_path.isEmpty() && m_fillColor.alpha() > 0)
        painter.fillPath(m_path, m_fillColor);
}

void ViewLayer::paintEvent(QPaintEvent *)
{
    if (m_size.isEmpty() || m_opacity <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // These calls act on a point in reverse order: centre to origin, transform, move to position.
    // With size 100 by 40, position (60, 40) and no transform, the corner (0, 0) lands on (10,
    // 20).
    painter.translate(m_position);
    painter.setTransform(m_transform, true);
    painter.translate(-m_size.width() / 2, -m_size.height() / 2);
    const QRectF bounds(QPointF(0, 0), m_size);

    if (!m_maskPath) {
        paintContent(painter, bounds);
    } else if (!m_maskPath->isEmpty()) {
        // Content and mask meet in an image, so that the mask's edge stays smooth.
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels, so 50 by 20 at ratio 2 gives 100 by 40, and at least one pixel,
        // since a null image cannot be painted on.
        QImage content((m_size * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        content.setDevicePixelRatio(ratio);
        content.fill(Qt::transparent);
        QPainter contentPainter(&content);
        contentPainter.setRenderHint(QPainter::Antialiasing);
        paintContent(contentPainter, bounds);
        QImage maskImage(content.size(), QImage::Format_ARGB32_Premultiplied);
        maskImage.setDevicePixelRatio(ratio);
        maskImage.fill(Qt::transparent);
        QPainter maskPainter(&maskImage);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.fillPath(*m_maskPath, Qt::black);
        maskPainter.end();
        // Keeps the content in proportion to the mask's alpha; the black of the mask does not
        // show.
        contentPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        contentPainter.drawImage(0, 0, maskImage);
        contentPainter.end();
        painter.drawImage(bounds, content);
    }
}
