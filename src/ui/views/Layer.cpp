/*
 * Adds, finds, moves and removes the layers of a view, and sets the masks that fade or cut it. A
 * layer is recognised by the tag kept on it as a property, so the underline functions share one
 * reserved tag and look the line up again on each call. The fades end in one gradient mask, the
 * triangles in a path mask. Lines and masks are measured from the view's size at the call.
 */
#include "ui/views/Layer.h"

#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/ViewLayer.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPointer>
#include <QPropertyAnimation>
#include <QtMath>

namespace {

constexpr double moveSeconds = 0.5;

// Alphas and locations pair up by index, so locations needs at least as many entries; a location
// runs from 0 at start to 1 at end. The stops are all black and differ in opacity alone.
void setGradientMask(QWidget *view, const QPointF &start, const QPointF &end, const QList<qreal> &alphas,
                     const QList<qreal> &locations)
{
    QLinearGradient gradient(start, end);
    for (qsizetype i = 0; i < alphas.size(); ++i)
        gradient.setColorAt(locations[i], QColor(0, 0, 0, qRound(alphas[i] * 255)));
    ViewEffect::of(view)->setMaskBrush(QBrush(gradient));
}

void horizontalFade(QWidget *view, const QList<qreal> &alphas, const QList<qreal> &locations)
{
    // As a QRectF the right edge is left plus width, where QRect::right() would give one pixel
    // less.
    const QRectF bounds = view->rect();
    setGradientMask(view, QPointF(bounds.left(), bounds.center().y()), QPointF(bounds.right(), bounds.center().y()),
                    alphas, locations);
}

// From the current point, a line and then an arc of the radius that turns at the corner towards the next
// point, tangent to both edges.
void arcToPoint(QPainterPath &path, const QPointF &corner, const QPointF &next, qreal radius)
{
    const QPointF from = path.currentPosition();
    const QLineF in(corner, from);
    const QLineF out(corner, next);
    const qreal angle = qDegreesToRadians(in.angleTo(out));
    // angleTo() gives 0 to 360 degrees; the fold keeps the inner angle, so 270 counts as 90 and
    // half is 45.
    const qreal half = (angle > M_PI ? 2 * M_PI - angle : angle) / 2;
    // Edges that fold back on each other or have no length would lead to a division by zero below,
    // so the corner stays sharp.
    if (radius <= 0 || qFuzzyIsNull(qSin(half)) || in.length() == 0 || out.length() == 0) {
        path.lineTo(corner);
        return;
    }
    // Distance from the corner to each tangent point. At a right angle the tangent of 45 degrees
    // is 1, so radius 10 puts both points 10 along the edges and the centre about 14.1 away on the
    // bisector.
    const qreal along = radius / qTan(half);
    const QPointF first = corner + (from - corner) * (along / in.length());
    const QPointF second = corner + (next - corner) * (along / out.length());
    QPointF bisector = (from - corner) / in.length() + (next - corner) / out.length();
    bisector /= QLineF(QPointF(), bisector).length();
    const QPointF centre = corner + bisector * (radius / qSin(half));
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal start = QLineF(centre, first).angle();
    // Takes the short way round: from 0 to 270 degrees the difference of 270 becomes -90, a
    // clockwise quarter.
    qreal sweep = QLineF(centre, second).angle() - start;
    if (sweep > 180)
        sweep -= 360;
    else if (sweep < -180)
        sweep += 360;
    path.lineTo(first);
    path.arcTo(circle, start, sweep);
}

} // namespace

void Layer::addSublayer(QWidget *view, ViewLayer *layer, qint32 tag)
{
    layer->setProperty(tagKey, tag);
    layer->addTo(view);
}

ViewLayer *Layer::sublayerWithTag(const QWidget *view, qint32 tag)
{
    for (ViewLayer *layer : ViewLayer::sublayers(view)) {
        const QVariant value = layer->property(tagKey);
        // A layer without a tag yields an invalid value that toInt() turns into 0, so without the
        // check it would match tag 0.
        if (value.isValid() && value.toInt() == tag)
            return layer;
    }
    return nullptr;
}

void Layer::removeSublayerWithTag(QWidget *view, qint32 tag)
{
    if (ViewLayer *layer = sublayerWithTag(view, tag))
        layer->removeFromSuperlayer();
}

bool Layer::hasSublayerWithTag(const QWidget *view, qint32 tag)
{
    return sublayerWithTag(view, tag) != nullptr;
}

ViewLayer *Layer::underLineLayerInView(const QWidget *view)
{
    return sublayerWithTag(view, underlineTag);
}

void Layer::underlineLayerForButton(QAbstractButton *button, double borderSize)
{
    ViewLayer *line = underLineLayerInView(button);
    if (!button->isChecked()) {
        if (line)
            line->removeFromSuperlayer();
        return;
    }
    if (line)
        return;
    line = new ViewLayer(QRectF(0, button->height() - borderSize, button->width(), borderSize));
    line->setBackgroundColor(button->palette().color(QPalette::ButtonText));
    addSublayer(button, line, underlineTag);
}

void Layer::fixUnderLineLayerInView(QWidget *view, double borderSize)
{
    if (ViewLayer *line = underLineLayerInView(view))
        line->setFrame(QRectF(0, view->height() - borderSize, view->width(), borderSize));
}

ViewLayer *Layer::partialUnderlineLayerForView(QWidget *view, const QSizeF &size, double offset)
{
    if (ViewLayer *line = underLineLayerInView(view)) {
        // Only x changes: an existing line keeps its vertical place and its old size, whatever
        // size is passed.
        moveLayer(line, QPointF(offset, line->position().y()));
        return line;
    }
    auto *line = new ViewLayer(QRectF(offset, view->height() - size.height(), size.width(), size.height()));
    addSublayer(view, line, underlineTag);
    // The frame took offset as its left edge, but the position is the centre. With offset 30 and
    // width 20 the line ends up covering 20 to 40.
    line->setPosition(QPointF(offset, line->position().y()));
    return line;
}

void Layer::moveLayer(ViewLayer *layer, const QPointF &to)
{
    auto *animation = new QPropertyAnimation(layer, "position");
    // Has to be read before setPosition() below, or the move would start where it ends.
    animation->setStartValue(layer->position());
    animation->setEndValue(to);
    animation->setDuration(ViewAnimation::milliseconds(moveSeconds));
    // The layer's place is the end point from now on; the animation only shows the way there. Stopped early
    // (removed, or replaced by a later move), it leaves the layer there rather than half-way.
    layer->setPosition(to);
    // The layer may be deleted before the callback runs; the guarded pointer then reads null.
    const QPointer<ViewLayer> moved(layer);
    layer->animations().add(QStringLiteral("position"), animation, [moved, to](bool finished) {
        if (!finished && moved)
            moved->setPosition(to);
    });
}

void Layer::fadeOutMaskInView(QWidget *view)
{
    horizontalFade(view, {0, 1, 1, 0}, {0, 0.05, 0.95, 1});
}

void Layer::fadeOutMaskInView(QWidget *view, bool left, double widthPct)
{
    // On a view 200 wide, widthPct 0.25 fades the first 50 pixels, or with left false the last 50,
    // from x 150.
    if (left)
        horizontalFade(view, {0, 1, 1}, {0, widthPct, 1});
    else
        horizontalFade(view, {1, 1, 0}, {0, 1 - widthPct, 1});
}

void Layer::fadeOutVerticalMaskInView(QWidget *view, bool top, double heightPct)
{
    const QRectF bounds = view->rect();
    const QPointF start(bounds.center().x(), 0);
    const QPointF end(bounds.center().x(), bounds.height());
    if (top)
        setGradientMask(view, start, end, {0, 1, 1}, {0, heightPct, 1});
    else
        setGradientMask(view, start, end, {1, 1, 0}, {0, 1 - heightPct, 1});
}

void Layer::triangularMaskInView(QWidget *view, unsigned corner)
{
    const qreal l = 0, t = 0, r = view->width(), b = view->height();
    QPolygonF triangle;
    switch (corner) {
    case TopLeft:
        triangle = {{r, t}, {l, b}, {l, t}};
        break;
    case TopRight:
        triangle = {{l, t}, {r, t}, {r, b}};
        break;
    case BottomLeft:
        triangle = {{l, b}, {l, t}, {r, b}};
        break;
    case BottomRight:
        triangle = {{r, b}, {l, b}, {r, t}};
        break;
    }
    QPainterPath path;
    if (!triangle.isEmpty()) {
        path.addPolygon(triangle);
        path.closeSubpath();
    }
    ViewEffect::of(view)->setMaskPath(path);
}

void Layer::triangularMaskInView(QWidget *view, unsigned roundedCorner, double radius)
{
    const QPointF topLeft(0, 0), topRight(view->width(), 0), bottomLeft(0, view->height()),
        bottomRight(view->width(), view->height());
    // Per corner: where the outline starts, the corner the arc rounds, and where the arc ends.
    const QPointF outlines[4][3] = {{topRight, bottomLeft, topLeft},
                                    {topLeft, topRight, bottomRight},
                                    {topLeft, bottomLeft, bottomRight},
                                    {bottomLeft, topRight, bottomRight}};
    QPainterPath path;
    if (roundedCorner < 4) {
        // For TopRight on a 100 by 100 view with radius 10: from (0, 0) to (90, 0), an arc to
        // (100, 10), down to (100, 100) and back along the diagonal.
        const auto &[begin, through, end] = outlines[roundedCorner];
        path.moveTo(begin);
        arcToPoint(path, through, end, radius);
        path.lineTo(end);
        path.lineTo(begin);
    }
    if (!path.isEmpty())
        path.closeSubpath();
    ViewEffect::of(view)->setMaskPath(path);
}
