/*
 * Builds a request with its parameters as a compact JSON body, or hands it to the base class when
 * the method carries them in the URL.
 */
#include "platform/http/JsonRequestSerializer.h"

#include "platform/http/HttpRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<HttpRequest> JsonRequestSerializer::requestWithMethod(const QNetworkRequest &prototype,
                                                                    const QByteArray &method, const QUrl &url,
                                                                    const QVariantMap &parameters, Error *error) const
{
    if (encodesParametersInURI(method))
        return HttpRequestSerializer::requestWithMethod(prototype, method, url, parameters, error);
    // This path never writes to error. Empty parameters still give a body, the two bytes {}, and
    // the content type is set last, over any the base request brought.
    HttpRequest result = baseRequest(prototype, method, url, parameters);
    result.body = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact);
    result.request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return result;
}
