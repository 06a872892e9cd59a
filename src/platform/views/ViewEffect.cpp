#include "platform/views/ViewEffect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

ViewEffect::ViewEffect(QWidget *view) : QGraphicsEffect(view) {}

ViewEffect *ViewEffect::of(QWidget *view)
{
    if (auto *effect = qobject_cast<ViewEffect *>(view->graphicsEffect()))
        return effect;
    auto *effect = new ViewEffect(view);
    view->setGraphicsEffect(effect);
    return effect;
}

qreal ViewEffect::alpha(const QWidget *view)
{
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
    m_maskPath.reset();
    m_maskBrush = mask;
    update();
}

void ViewEffect::setMaskPath(const QPainterPath &mask)
{
    m_maskBrush = QBrush();
    m_maskPath = mask;
    update();
}

void ViewEffect::clearMask()
{
    m_maskBrush = QBrush();
    m_maskPath.reset();
    update();
}

QTransform ViewEffect::transformFor(const QRectF &rect) const
{
    const QPointF centre = rect.center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotateRadians(m_rotation);
    transform.scale(m_scale, m_scale);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QRectF ViewEffect::boundingRectFor(const QRectF &sourceRect) const
{
    return transformFor(sourceRect).mapRect(sourceRect);
}

bool ViewEffect::isPlain() const
{
    return m_opacity >= 1.0 && m_scale == 1.0 && m_rotation == 0.0 && m_maskBrush.style() == Qt::NoBrush && !m_maskPath;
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
    if (m_maskBrush.style() != Qt::NoBrush || m_maskPath) {
        // Keep the view's pixels where the mask is opaque.
        QPixmap mask(pixmap.size());
        mask.setDevicePixelRatio(pixmap.devicePixelRatio());
        mask.fill(Qt::transparent);
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.translate(-offset);
        if (m_maskPath)
            maskPainter.fillPath(*m_maskPath, Qt::black);
        else
            maskPainter.fillRect(source, m_maskBrush);
        maskPainter.end();
        QPainter pixmapPainter(&pixmap);
        pixmapPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        pixmapPainter.drawPixmap(0, 0, mask);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setTransform(transformFor(source), true);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
