/*
 * Turns an image reply into a QImage held in a QVariant. The constructor sets the accepted types
 * and the size limit, and responseObject checks in turn the reply, an empty body and the declared
 * pixel size, decoding last.
 */
#include "platform/http/ImageResponseSerializer.h"

#include "platform/Error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

// Either limit alone rejects: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 2049
// fails on pixels and 8193 x 1 on its side.
bool isTooLarge(QSize size)
{
    return size.width() > ImageResponseSerializer::maximumImageSide
        || size.height() > ImageResponseSerializer::maximumImageSide
        || qint64(size.width()) * size.height() > ImageResponseSerializer::maximumImagePixels;
}

} // namespace

ImageResponseSerializer::ImageResponseSerializer()
{
    static const QSet<QByteArray> imageTypes{"image/png",       "image/jpeg",        "image/jpg",    "image/gif",
                                             "image/bmp",       "image/tiff",        "image/x-icon", "image/x-bmp",
                                             "image/x-xbitmap", "image/x-win-bitmap"};
    setAcceptableContentTypes(imageTypes);
    setMaximumReplySize(maximumImageReplySize);
}

QVariant ImageResponseSerializer::responseObject(const HttpResponse &response, const QByteArray &data,
                                                 Error *error) const
{
    const auto fail = [error](const Error &failure) {
        if (error)
            *error = failure;
        return QVariant();
    };
    Error failure;
    // Here the caller gets both an error and a value, the decoded error body if there is one, so a
    // valid result does not mean success.
    if (!validateResponse(response, data, &failure)) {
        fail(failure);
        return errorBody(response, data);
    }
    if (data.isEmpty())
        return {};

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // For formats whose header gives no size, decoding itself fails beyond the same number of pixels.
    reader.setAllocationLimit(int(maximumImagePixels * 4 / (1024 * 1024)));
    // The size is invalid when the header gives none; such a picture goes on to read() under the
    // allocation limit.
    const QSize size = reader.size();
    if (size.isValid() && isTooLarge(size))
        return fail(
            Error(errorDomain, ImageTooLarge, QStringLiteral("The picture has more pixels than the app takes.")));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(Error(errorDomain, CannotDecodeContent, QStringLiteral("The picture cannot be decoded.")));
    return image;
}
