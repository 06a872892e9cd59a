/*
 * Builds an icon from two pixmaps of one image: the plain one, and a copy drawn at disabledOpacity
 * for the disabled mode.
 */
#include "platform/views/IconNamed.h"

#include "platform/views/ImageNamed.h"

#include <QPainter>
#include <QPixmap>

QIcon iconNamed(const QString &name)
{
    const QImage image = imageNamed(name);
    QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
    // At ratio 2, a 40-pixel image draws 20 points wide and fills the copy exactly.
    faded.setDevicePixelRatio(image.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(disabledOpacity);
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    QIcon icon(QPixmap::fromImage(image));
    icon.addPixmap(QPixmap::fromImage(faded), QIcon::Disabled);
    return icon;
}
