#include "sandbox/SandboxPicture.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxMultipart.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

// The raster format the part says it holds; empty when it names none.
QByteArray declaredFormat(const SandboxPart &part)
{
    const QByteArray type = part.contentType.split(';').first().trimmed().toLower();
    if (type == "image/png")
        return "png";
    if (type == "image/jpeg" || type == "image/jpg")
        return "jpeg";
    if (type.startsWith("image/"))
        return {};
    // Some clients label every part as the form's own type: the file name says the format then.
    const QString name = part.fileName.toLower();
    if (name.endsWith(u".png"))
        return "png";
    if (name.endsWith(u".jpg") || name.endsWith(u".jpeg"))
        return "jpeg";
    return {};
}

} // namespace

bool SandboxPicture::declaresPicture(const SandboxPart &part)
{
    return !declaredFormat(part).isEmpty();
}

void SandboxPicture::read(SandboxPart &part)
{
    const QByteArray format = declaredFormat(part);
    if (format.isEmpty())
        return;
    QBuffer buffer;
    buffer.setData(part.data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return;
    part.pictureSize = size;
    part.pictureDecodes =
        qint64(size.width()) * size.height() <= SandboxLimits::maxPicturePixels && !reader.read().isNull();
}

SandboxPicture::Upload SandboxPicture::check(const SandboxPart &part, const QByteArrayList &formats, qsizetype maxBytes,
                                             int maxSide)
{
    if (part.data.size() > maxBytes)
        return Upload::TooLarge;
    const QSize size = part.pictureSize;
    if (!formats.contains(declaredFormat(part)) || !size.isValid())
        return Upload::NotAPicture;
    if (size.width() > maxSide || size.height() > maxSide)
        return Upload::TooLarge;
    if (qint64(size.width()) * size.height() > SandboxLimits::maxPicturePixels)
        return Upload::TooManyPixels;
    return part.pictureDecodes ? Upload::Accepted : Upload::NotAPicture;
}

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
