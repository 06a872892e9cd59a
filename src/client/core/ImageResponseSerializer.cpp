/*
 * Turns a validated reply into a picture through checks ordered by cost: signature, then header
 * size, then the full decode. Each step runs only if the one before it passed, so pixels are
 * decoded only for a known format within the limits. Failures go out through the error pointer,
 * which may be null.
 */
#include "client/core/ImageResponseSerializer.h"

#include "platform/Error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

// The reader's format for bytes that start as a PNG or a JPEG does; empty for anything else.
QByteArray rasterFormat(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (data.startsWith("\xff\xd8\xff"))
        return "jpeg";
    return {};
}

bool isTooLarge(QSize size)
{
    // Both limits matter: 5000 x 5000 passes each side but exceeds 16,777,216 pixels, while 8192 x
    // 2048 meets that total exactly and is accepted.
    return size.width() > ImageResponseSerializer::maximumImageSide
        || size.height() > ImageResponseSerializer::maximumImageSide
        || qint64(size.width()) * size.height() > ImageResponseSerializer::maximumImagePixels;
}

} // namespace

ImageResponseSerializer::ImageResponseSerializer()
{
    setAcceptableContentTypes({"image/png", "image/jpeg", "image/jpg"});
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
    if (!validateResponse(response, data, &failure)) {
        // The empty result of fail is dropped on purpose: the caller gets the error and also the
        // body of the refused reply.
        fail(failure);
        return errorBody(response, data);
    }
    if (data.isEmpty())
        return {};

    const Error undecodable(errorDomain, CannotDecodeContent, QStringLiteral("The picture cannot be decoded."));
    const QByteArray format = rasterFormat(data);
    if (format.isEmpty())
        return fail(undecodable);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Holds the reader to the format found above; by default it could try others from the content.
    reader.setDecideFormatFromContent(false);
    // The limit is in megabytes: 4096 x 4096 pixels at 4 bytes each come to 64.
    reader.setAllocationLimit(int(maximumImagePixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid())
        return fail(undecodable);
    if (isTooLarge(size))
        return fail(
            Error(errorDomain, ImageTooLarge, QStringLiteral("The picture has more pixels than the app takes.")));
    const QImage image = reader.read();
    // A valid header does not promise valid pixels, so a broken picture can still fail here.
    if (image.isNull())
        return fail(undecodable);
    return image;
}
