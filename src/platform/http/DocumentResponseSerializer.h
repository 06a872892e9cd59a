#pragma once

#include "platform/http/HttpResponseSerializer.h"

// Decodes document replies: a PDF, by its bytes, whatever the content type says (receipts may come marked as
// JSON). Anything else fails, its JSON error body decoded for "responseObject", so that an error page never
// reaches a document preview.
class DocumentResponseSerializer : public HttpResponseSerializer
{
public:
    QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const override;
};
