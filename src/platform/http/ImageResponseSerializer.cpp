#include "platform/http/ImageResponseSerializer.h"

#include "platform/Error.h"

#include <QImage>

ImageResponseSerializer::ImageResponseSerializer()
{
    static const QSet<QByteArray> imageTypes{"image/png",       "image/jpeg",        "image/jpg",    "image/gif",
                                             "image/bmp",       "image/tiff",        "image/x-icon", "image/x-bmp",
                                             "image/x-xbitmap", "image/x-win-bitmap"};
    setAcceptableContentTypes(imageTypes);
}

QVariant ImageResponseSerializer::responseObject(const HttpResponse &response, const QByteArray &data,
                                                 Error *error) const
{
    Error failure;
    const bool valid = validateResponse(response, data, &failure);
    if (error)
        *error = failure;
    if (!valid && isContentTypeError(failure))
        return {};
    QImage image;
    if (!data.isEmpty() && !image.loadFromData(data))
        return {};
    return image.isNull() ? QVariant() : QVariant(image);
}
