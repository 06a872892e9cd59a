#pragma once

#include "platform/http/HttpResponseSerializer.h"

// Decodes image replies into a QImage: PNG and JPEG only, the raster formats the bank serves, each recognised by
// its signature and decoded by its own reader, so that no other format (a vector picture above all, whose
// declared size costs memory before anything is drawn) is ever handed to a decoder. An empty body is a success
// without a picture; other bytes, or a picture over the limits, fail: a task stops a reply over
// maximumImageReplySize while it arrives, the pixel size is read from the picture's header before it is decoded,
// so a small reply that declares a huge picture costs nothing, and one decode allocates at most what the largest
// picture taken needs.
class ImageResponseSerializer : public HttpResponseSerializer
{
public:
    static constexpr qint64 maximumImageReplySize = 16 * 1024 * 1024;
    static constexpr int maximumImageSide = 8192;
    static constexpr qint64 maximumImagePixels = 4096 * 4096; // 64 MB once decoded

    ImageResponseSerializer();
    QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const override;
};
