#pragma once

#include "platform/http/HttpRequestSerializer.h"

// Sends POST and PUT fields as a JSON body; other methods carry them in the URL's query like the form encoder.
class JsonRequestSerializer : public HttpRequestSerializer
{
public:
    std::optional<HttpRequest> requestWithMethod(const QNetworkRequest &prototype, const QByteArray &method,
                                                 const QUrl &url, const QVariantMap &parameters,
                                                 Error *error) const override;
};
