#pragma once

#include "platform/http/HttpResponseSerializer.h"

// Decodes image replies (PNG, JPEG, GIF, ...) into a QImage.
class ImageResponseSerializer : public HttpResponseSerializer
{
public:
    ImageResponseSerializer();
    QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const override;
};
