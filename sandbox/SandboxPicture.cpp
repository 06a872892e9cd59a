#include "sandbox/SandboxPicture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

QByteArray SandboxPicture::png(QSize size, const QString &label)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    if (!label.isEmpty()) {
        QPainter painter(&image);
        // The whole label within the circle that round logo views cut from the square.
        QFont font = painter.font();
        int pixels = qMax(8, size.height() / 4);
        font.setPixelSize(pixels);
        while (pixels > 8 && QFontMetrics(font).horizontalAdvance(label) > size.width() * 7 / 10)
            font.setPixelSize(--pixels);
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
