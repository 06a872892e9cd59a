// libFuzzer's entry point for the picture decoder: any bytes, as a PNG reply with status 200 (the decoder goes by
// the bytes' signature, not by the content type). The decoder must never crash, and it gives either a picture
// within the limits or an error.
#include "client/core/ImageResponseSerializer.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ImageResponseSerializer decoder;
    static const HttpResponse response = [] {
        HttpResponse r;
        r.statusCode = 200;
        r.setContentType("image/png");
        return r;
    }();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    Error error;
    const QVariant object = decoder.responseObject(response, body, &error);
    // Only an empty body decodes to nothing without an error.
    if (!object.isValid()) {
        if (error.isNull() != body.isEmpty())
            std::abort();
        return 0;
    }
    const QImage image = object.value<QImage>();
    if (!error.isNull() || image.isNull() || image.width() > ImageResponseSerializer::maximumImageSide
        || image.height() > ImageResponseSerializer::maximumImageSide
        || qint64(image.width()) * image.height() > ImageResponseSerializer::maximumImagePixels)
        std::abort();
    return 0;
}
