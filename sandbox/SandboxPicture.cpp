#include "sandbox/SandboxPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray SandboxPicture::png(QSize size, const QString &label)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    if (!label.isEmpty()) {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(qMax(8, size.height() / 4));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, label);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
