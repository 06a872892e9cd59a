#include "sandbox/SandboxPicture.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxMultipart.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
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

// The scans of a JPEG, by its markers up to its end: a progressive one is read in as many passes over the whole
// picture. Bytes between markers (a scan's data, or garbage the decoder skips too) are passed over.
qint64 jpegScans(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    qint64 scans = 0;
    qsizetype at = 2; // past the picture's start
    while (at + 1 < size) {
        const uchar marker = bytes[at + 1];
        if (bytes[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        // A 0xFF byte of a scan's data, a restart, or a marker of no segment.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || at + 3 >= size)
            break;
        if (marker == 0xDA)
            ++scans;
        at += 2 + ((qsizetype(bytes[at + 2]) << 8) | bytes[at + 3]);
    }
    return scans;
}

// The pixels that decoding the picture goes through: every scan of a JPEG, each at least a tile's worth.
qint64 decodingWork(const QByteArray &format, const QByteArray &data, QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (format != "jpeg")
        return pixels;
    return jpegScans(data) * std::max(pixels, SandboxLimits::pictureScanFloorPixels);
}

} // namespace

bool SandboxPicture::declaresPicture(const SandboxPart &part, const QByteArrayList &formats)
{
    const QByteArray format = declaredFormat(part);
    return !format.isEmpty() && formats.contains(format);
}

void SandboxPicture::read(SandboxPart &part, const QByteArrayList &formats)
{
    if (!declaresPicture(part, formats))
        return;
    const QByteArray format = declaredFormat(part);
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
    if (qint64(size.width()) * size.height() > SandboxLimits::maxPicturePixels)
        return;
    // Counted before any decoding: past the bound the picture is refused unread.
    part.pictureWork = decodingWork(format, part.data, size);
    part.pictureDecodes = part.pictureWork <= SandboxLimits::maxPictureWork && !reader.read().isNull();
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
    if (part.pictureWork > SandboxLimits::maxPictureWork)
        return Upload::TooMuchWork;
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
