/*
 * Draws a picture through a round clip onto a transparent square. circular only turns the result
 * of circularImage into a pixmap; the drawing itself stays on QImage, which unlike QPixmap is not
 * tied to the GUI thread.
 */
#include "ui/extensions/CircularImage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace CircularImage {

QPixmap circular(const QImage &image, int side)
{
    return QPixmap::fromImage(circularImage(image, side));
}

QImage circularImage(const QImage &image, int side)
{
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and the corners outside the clip are never
    // painted, so they must be cleared first.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // Smooth scaling keeps a palette picture's format and blackens it: scaled in full colour instead.
    const QImage colour = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(QRect(0, 0, side, side),
                      colour.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    // The painter has to finish with the image before it is handed out.
    painter.end();
    return round;
}

} // namespace CircularImage
