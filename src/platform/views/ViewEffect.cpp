/*
 * Draws a widget by way of a pixmap, so that it can be faded, scaled, turned, clipped, masked and
 * given a shadow. The setters store a value and ask for a repaint; those that change the area
 * covered also announce new bounds, which come from the same transform that drawing uses. Drawing
 * cuts the pixmap by clip and mask first, makes the shadow from what is left, and paints both
 * under one transform and opacity. With nothing set, the widget is drawn directly.
 */
#include "platform/views/ViewEffect.h"

#include <QPainter>

#include <QWidget>
#include <functional>

#include <cmath>
#include <vector>

namespace {

// One pass of a box blur over the alpha of a premultiplied image, along its rows (or columns). The pixels are
// reached through plain pointers: a checked access per pixel (QImage::scanLine, QList's detach) cost more than the
// blur itself where the build does not inline it.
void boxBlurAlpha(QImage &image, int radius, bool rows)
{
    const int lines = rows ? image.height() : image.width();
    const int length = rows ? image.width() : image.height();
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // One loop serves both directions: step leads to the next pixel of a line, lineStep to the
    // next line. With a stride of 100, pixel 3 of column 5 is at 5 + 3 * 100 = 305.
    const qsizetype step = rows ? 1 : stride;
    const qsizetype lineStep = rows ? stride : 1;
    QRgb *const pixels = reinterpret_cast<QRgb *>(image.bits());
    std::vector<int> kept(static_cast<std::size_t>(length));
    int *const alphas = kept.data();
    for (int line = 0; line < lines; ++line) {
        QRgb *const first = pixels + line * lineStep;
        // The line is copied first because the results overwrite it, while the window still needs
        // the old values behind it.
        for (int i = 0; i < length; ++i)
            alphas[i] = qAlpha(first[i * step]);
        int sum = 0;
        // Pixels past the ends count as transparent but the divisor stays the full width, so the
        // alpha fades out at the borders.
        for (int i = -radius; i <= radius; ++i)
            sum += i >= 0 && i < length ? alphas[i] : 0;
        for (int i = 0; i < length; ++i) {
            first[i * step] = qRgba(0, 0, 0, sum / (2 * radius + 1));
            // Sliding the window adds one pixel and drops one, so the cost does not grow with the
            // radius. With radius 1, the alphas 0, 0, 255, 0, 0 become 0, 85, 85, 85, 0.
            sum += (i + radius + 1 < length ? alphas[i + radius + 1] : 0) - (i - radius >= 0 ? alphas[i - radius] : 0);
        }
    }
}

// The alpha of the pixmap, blurred (three box passes come close to a Gaussian) and tinted with the colour, on an
// image larger by the blur radius on every side.
QImage shadowOf(const QPixmap &pixmap, const QColor &color, qreal blurRadius)
{
    const qreal ratio = pixmap.devicePixelRatio();
    const int pad = int(std::ceil(blurRadius * ratio));
    QImage image(pixmap.width() + 2 * pad, pixmap.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter copy(&image);
    copy.drawImage(pad, pad, pixmap.toImage());
    copy.end();
    // A pass spreads the alpha by its radius, so three passes take a third of the blur each. A
    // blur of 9 at ratio 2 is 18 pixels: padding 18, radius 6. Under 1.5 pixels the radius rounds
    // to 0 and the edge stays sharp.
    const int radius = int(std::lround(blurRadius * ratio / 3));
    if (radius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlurAlpha(image, radius, true);
            boxBlurAlpha(image, radius, false);
        }
    }
    QPainter tint(&image);
    // SourceIn takes the colour and scales it by the alpha already there, so the blurred shape
    // stays and its black is replaced.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    tint.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

ViewEffect::ViewEffect(QWidget *view) : QGraphicsEffect(view) {}

ViewEffect *ViewEffect::of(QWidget *view)
{
    if (auto *effect = qobject_cast<ViewEffect *>(view->graphicsEffect()))
        return effect;
    auto *effect = new ViewEffect(view);
    // The widget takes ownership, and Qt deletes an effect of another kind that it had before.
    view->setGraphicsEffect(effect);
    return effect;
}

qreal ViewEffect::alpha(const QWidget *view)
{
    // Reading does not create an effect; a widget without one counts as opaque.
    const auto *effect = qobject_cast<const ViewEffect *>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void ViewEffect::setAlpha(QWidget *view, qreal alpha)
{
    of(view)->setOpacity(alpha);
}

void ViewEffect::setOpacity(qreal opacity)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    update();
}

void ViewEffect::setScale(qreal scale)
{
    m_scale = scale;
    updateBoundingRect();
    update();
}

void ViewEffect::setRotation(qreal radians)
{
    m_rotation = radians;
    updateBoundingRect();
    update();
}

void ViewEffect::setMaskBrush(const QBrush &mask)
{
    // The brush and the path exclude each other, so setting one drops the other.
    m_maskPath.reset();
    m_maskBrush = mask;
    update();
}

void ViewEffect::setMaskPath(const QPainterPath &mask)
{
    m_maskBrush = QBrush();
    // An empty path is still a mask and hides the whole view, whereas an empty clip path means no
    // clip.
    m_maskPath = mask;
    update();
}

void ViewEffect::clearMask()
{
    m_maskBrush = QBrush();
    m_maskPath.reset();
    update();
}

void ViewEffect::setClipPath(const QPainterPath &clip)
{
    m_clipPath = clip;
    update();
}

void ViewEffect::setShadow(const QColor &color, qreal blurRadius, const QPointF &offset)
{
    // An invalid colour turns the shadow off.
    m_shadowColor = color;
    m_shadowBlurRadius = blurRadius;
    m_shadowOffset = offset;
    updateBoundingRect();
    update();
}

QTransform ViewEffect::transformFor(const QRectF &rect) const
{
    const QPointF centre = rect.center();
    QTransform transform;
    // The steps apply to a point from last to first: centre to origin, scale, turn, back. In a 100
    // by 50 rectangle at the origin, scale 0.5 takes (0, 0) to (25, 12.5).
    transform.translate(centre.x(), centre.y());
    transform.rotateRadians(m_rotation);
    transform.scale(m_scale, m_scale);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QRectF ViewEffect::boundingRectFor(const QRectF &sourceRect) const
{
    QRectF drawn = sourceRect;
    if (m_shadowColor.isValid()) {
        const qreal blur = m_shadowBlurRadius;
        // Blur 10 and offset (0, 4) on a 100 by 50 source reach from (-10, -6) to (110, 64). Paint
        // beyond the reported bounds could be cut off or left behind.
        drawn |= sourceRect.translated(m_shadowOffset).adjusted(-blur, -blur, blur, blur);
    }
    return transformFor(sourceRect).mapRect(drawn);
}

bool ViewEffect::isPlain() const
{
    // A new property must be tested here too, or draw() passes over it when it is the only one
    // set.
    return m_opacity >= 1.0 && m_scale == 1.0 && m_rotation == 0.0 && m_maskBrush.style() == Qt::NoBrush && !m_maskPath
        && m_clipPath.isEmpty() && !m_shadowColor.isValid();
}

void ViewEffect::draw(QPainter *painter)
{
    if (isPlain()) {
        drawSource(painter);
        return;
    }
    if (m_opacity <= 0.0 || m_scale == 0.0 || (m_maskPath && m_maskPath->isEmpty()))
        return;

    QPoint offset;
    QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const auto keepWhere = [&](const std::function<void(QPainter &)> &paintMask) {
        // Keep the view's pixels where the mask is opaque.
        QPixmap mask(pixmap.size());
        mask.setDevicePixelRatio(pixmap.devicePixelRatio());
        mask.fill(Qt::transparent);
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        // Clip and mask are given in the view's coordinates; this shifts them to the pixmap's own
        // origin.
        maskPainter.translate(-offset);
        paintMask(maskPainter);
        maskPainter.end();
        QPainter pixmapPainter(&pixmap);
        // DestinationIn multiplies the alphas, so a clip followed by a mask keeps only what lies
        // in both, with soft edges.
        pixmapPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        pixmapPainter.drawPixmap(0, 0, mask);
    };
    if (!m_clipPath.isEmpty())
        keepWhere([this](QPainter &mask) { mask.fillPath(m_clipPath, Qt::black); });
    if (m_maskPath)
        keepWhere([this](QPainter &mask) { mask.fillPath(*m_maskPath, Qt::black); });
    else if (m_maskBrush.style() != Qt::NoBrush)
        keepWhere([this, &source](QPainter &mask) { mask.fillRect(source, m_maskBrush); });
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_opacity);
    // Combined with the painter's transform, not put in its place. The shadow's offset is inside
    // it, so the shadow turns and scales with the view.
    painter->setTransform(transformFor(source), true);
    // Moves back by the padding of shadowOf, rounded in device pixels as there: blur 3 at ratio
    // 1.5 pads 5 pixels, which is 3.33 units, not 3.
    if (m_shadowColor.isValid())
        painter->drawImage(offset + m_shadowOffset
                               - QPointF(std::ceil(m_shadowBlurRadius * pixmap.devicePixelRatio()),
                                         std::ceil(m_shadowBlurRadius * pixmap.devicePixelRatio()))
                                   / pixmap.devicePixelRatio(),
                           shadowOf(pixmap, m_shadowColor, m_shadowBlurRadius));
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
