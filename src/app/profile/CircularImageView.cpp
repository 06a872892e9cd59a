/*
 * Paints the picture through a circular clip and then the ring on top. The setters only store
 * values and ask for a repaint; paintEvent works out the circle anew from the current size.
 */
#include "app/profile/CircularImageView.h"

#include <QPainter>
#include <QPainterPath>

CircularImageView::CircularImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircularImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void CircularImageView::setBorder(const QColor &color, qreal width)
{
    m_borderColor = color;
    m_borderWidth = width;
    update();
}

void CircularImageView::paintEvent(QPaintEvent *)
{
    const qreal side = qMin(width(), height());
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        // A 200x100 picture in a 96 pixel circle is drawn 192x96 and centred, so 48 pixels fall
        // outside on each side.
        const QSizeF filled = m_image.deviceIndependentSize().scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(circle.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), m_image);
        painter.setClipping(false);
    }
    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path: a width of 2 needs an inset of 1 to keep the ring's outer
        // edge on the circle.
        const qreal inset = m_borderWidth / 2;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}
