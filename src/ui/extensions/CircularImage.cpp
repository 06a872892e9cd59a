#include "ui/extensions/CircularImage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace CircularImage {

QPixmap circular(const QImage &image, int side)
{
    QPixmap round(side, side);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRect(0, 0, side, side),
                      image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return round;
}

} // namespace CircularImage
