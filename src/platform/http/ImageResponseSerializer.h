#pragma once

#include "platform/http/HttpResponseSerializer.h"

// Decodes image replies (PNG, JPEG, GIF, ...) into a QImage. An empty body is a success without a picture; bytes
// that do not decode, or a picture over the limits, fail: a task stops a reply over maximumImageReplySize while it
// arrives, and the pixel size is read from the picture's header before it is decoded, so a small reply that
// declares a huge picture costs nothing.
class ImageResponseSerializer : public HttpResponseSerializer
{
public:
    static constexpr qint64 maximumImageReplySize = 16 * 1024 * 1024;
    static constexpr int maximumImageSide = 8192;
    static constexpr qint64 maximumImagePixels = 4096 * 4096; // 64 MB once decoded

    ImageResponseSerializer();
    QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const override;
};
