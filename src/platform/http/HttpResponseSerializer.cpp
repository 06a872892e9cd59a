/*
 * Checks a reply's content type and status, and hands its bytes back undecoded. Validation reports
 * through its result and an optional error, and a bad status outranks a bad content type. For
 * failed replies, errorBody lets a second serializer decode a JSON body.
 */
#include "platform/http/HttpResponseSerializer.h"

#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

HttpResponseSerializer::~HttpResponseSerializer() = default;

QVariant HttpResponseSerializer::responseObject(const HttpResponse &response, const QByteArray &data,
                                                Error *error) const
{
    // The bytes are returned even when validation fails; only the error tells the two cases apart.
    validateResponse(response, data, error);
    return data;
}

bool HttpResponseSerializer::acceptsContentType(const QByteArray &mimeType) const
{
    // An empty list accepts every type.
    return m_contentTypes.isEmpty() || m_contentTypes.contains(mimeType);
}

bool HttpResponseSerializer::validateResponse(const HttpResponse &response, const QByteArray &data, Error *error) const
{
    Error failure;
    // A reply with neither content type nor body passes the content-type check.
    if (!acceptsContentType(response.mimeType) && !(response.mimeType.isEmpty() && data.isEmpty())) {
        failure = Error(errorDomain, CannotDecodeContent,
                        QStringLiteral("Request failed: unacceptable content-type: %1")
                            .arg(QString::fromLatin1(response.mimeType)));
    }
    if (response.statusCode < 200 || response.statusCode > 299) {
        const QString reason = response.reasonPhrase.isEmpty() ? QStringLiteral("unknown status")
                                                               : QString::fromLatin1(response.reasonPhrase).toLower();
        Error status(errorDomain, BadStatus,
                     QStringLiteral("Request failed: %1 (%2)").arg(reason).arg(response.statusCode));
        // A 500 reply with an unaccepted type reports BadStatus and carries the content-type error
        // beneath it.
        if (!failure.isNull())
            status.setUnderlyingError(failure);
        failure = status;
    }
    if (failure.isNull())
        return true;
    // Written only on failure, so a caller's earlier error stays in place after a success.
    if (error)
        *error = failure;
    return false;
}

bool HttpResponseSerializer::isContentTypeError(const Error &error)
{
    const auto isContentType = [](const Error *e) {
        return e && e->domain() == errorDomain && e->code() == CannotDecodeContent;
    };
    // Looks one level down as well, where validateResponse puts the content-type error when the
    // status is bad too.
    return isContentType(&error) || isContentType(error.underlyingError());
}

void HttpResponseSerializer::setErrorBodySerializer(std::shared_ptr<const HttpResponseSerializer> serializer)
{
    m_errorBodySerializer = std::move(serializer);
}

QVariant HttpResponseSerializer::errorBody(const HttpResponse &response, const QByteArray &data) const
{
    // Only what starts like a JSON object or array is tried: picture bytes or an HTML page never are.
    const QByteArray start = data.left(64).trimmed();
    if (!m_errorBodySerializer || !(start.startsWith('{') || start.startsWith('[')))
        return {};
    // The copy poses as a successful JSON reply, so that the original status and type do not count
    // against the body.
    HttpResponse asJson = response;
    asJson.statusCode = 200;
    asJson.mimeType = "application/json";
    Error ignored;
    return m_errorBodySerializer->responseObject(asJson, data, &ignored);
}
