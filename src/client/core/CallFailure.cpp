#include "client/core/CallFailure.h"

#include "client/core/ErrorCodes.h"
#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/http/UrlError.h"

#include <QSet>

namespace {

// Set on a failure whose alert the challenge's screen shows.
const QString toldByChallengeKey = QStringLiteral("toldByChallenge");

// A failure to reach the server at all, which "no network" explains.
bool isConnectionFailure(const Error &error)
{
    static const QSet<qint64> codes{UrlError::TimedOut, UrlError::CannotFindHost, UrlError::CannotConnectToHost,
                                    UrlError::NetworkConnectionLost};
    return error.domain() == UrlError::domain && codes.contains(error.code());
}

} // namespace

bool CallFailure::isUnanswered(const Error &error)
{
    static const QSet<qint64> codes{
        UrlError::TimedOut,       UrlError::NetworkConnectionLost,      UrlError::CannotConnectToHost,
        UrlError::CannotFindHost, UrlError::ServerCertificateUntrusted, UrlError::Unknown};
    return error.domain() == UrlError::domain && codes.contains(error.code()) && !UrlError::wasNotSent(error);
}

Error CallFailure::emptyReply()
{
    return Error(ErrorCodes::emptyReply.domain, ErrorCodes::emptyReply.code, QStringLiteral("The reply was empty."));
}

Error CallFailure::told(const RestService &request, const Error &error, bool startedUnreachable)
{
    if (request.unsafeToRepeat() && isUnanswered(error)) {
        // Repeating such a call could execute it twice: the customer is told to check first.
        Error unknown(RestService::errorDomain, RestService::OutcomeUnknown,
                      QStringLiteral("The request was sent but its answer did not arrive; it may have been executed."));
        unknown.setUnderlyingError(error);
        if (!request.outcomeUnknownKey().isEmpty())
            unknown.setUserInfoValue(RestService::outcomeUnknownKeyName, request.outcomeUnknownKey());
        return unknown;
    }
    if (startedUnreachable && isConnectionFailure(error)) {
        // With no network reported when the call started, a failure to connect is "not reachable", told as any
        // other failure is.
        Error unreachable(RestService::errorDomain, RestService::NotReachable, QStringLiteral("Not Reachable"));
        unreachable.setUnderlyingError(error);
        return unreachable;
    }
    return error;
}

bool CallFailure::isSettledByCheck(const RestService &request, const Error &error)
{
    return request.resolution().has_value() && ErrorCodes::outcomeUnknown.matches(error);
}

Error CallFailure::toldByChallenge(Error error)
{
    error.setUserInfoValue(toldByChallengeKey, true);
    return error;
}

bool CallFailure::isToldByChallenge(const Error &error)
{
    return error.userInfo().value(toldByChallengeKey).toBool();
}
