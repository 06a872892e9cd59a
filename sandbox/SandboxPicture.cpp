#include "sandbox/SandboxPicture.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxMultipart.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <climits>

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

// The size a PNG's header states, read from its bytes: the decoder refuses to read the header of a picture taller
// or wider than it takes (a million pixels a side), which is still a picture, too large. Invalid when the bytes
// begin no PNG.
QSize pngHeaderSize(const QByteArray &data)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the header chunk's length and type, then its width and height.
    if (data.size() < 24 || !data.startsWith(signature) || data.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&data](qsizetype at) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData() + at));
    };
    const quint32 width = number(16);
    const quint32 height = number(20);
    // The format's own bound on each side.
    if (width == 0 || height == 0 || width > quint32(INT_MAX) || height > quint32(INT_MAX))
        return {};
    return QSize(int(width), int(height));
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
    if (!reader.canRead() || !size.isValid()) {
        if (format == "png")
            part.pictureSize = pngHeaderSize(part.data);
        return;
    }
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
