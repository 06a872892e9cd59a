/*
 * Builds transport errors in one domain, maps Qt's network errors to their codes, and answers
 * whether a request certainly never left.
 */
#include "platform/http/UrlError.h"

#include "platform/Error.h"

namespace UrlError {

Error make(Code code, const QString &description)
{
    return Error(domain, code, description);
}

// A missing key reads as false, so a failure counts as possibly sent unless marked otherwise.
// Neither make nor fromReply sets the mark; the code that knows the request stayed behind must add
// it.
bool wasNotSent(const Error &error)
{
    return error.domain() == domain && error.userInfo().value(notSentKey).toBool();
}

// With a status received, ContentNotFoundError (203) is an HTTP reply and gives false; without one
// it gives true. OperationCanceledError (5) gives true either way.
bool isTransportError(QNetworkReply::NetworkError networkError, bool receivedStatus)
{
    // Network and proxy failures are numbered below 200; above that Qt names HTTP statuses, which are replies.
    return networkError != QNetworkReply::NoError && (networkError < 200 || !receivedStatus);
}

Error fromReply(QNetworkReply::NetworkError networkError, const QString &description)
{
    // Cases with a fixed text drop the given description; the others, including unlisted errors
    // that become Unknown, pass it on.
    switch (networkError) {
    case QNetworkReply::OperationCanceledError:
        return make(Cancelled, QStringLiteral("cancelled"));
    case QNetworkReply::TimeoutError:
        return make(TimedOut, QStringLiteral("The request timed out."));
    case QNetworkReply::HostNotFoundError:
        return make(CannotFindHost, description);
    case QNetworkReply::ConnectionRefusedError:
        return make(CannotConnectToHost, description);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    // The connection dropped and a one-shot body could not go out again.
    case QNetworkReply::ContentReSendError:
        return make(NetworkConnectionLost, description);
    case QNetworkReply::InsecureRedirectError:
        return make(RedirectToOtherServer, QStringLiteral("The server sent the request on to another server."));
    case QNetworkReply::SslHandshakeFailedError:
        return make(ServerCertificateUntrusted, description);
    default:
        return make(Unknown, description);
    }
}

} // namespace UrlError
