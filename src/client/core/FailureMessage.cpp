#include "client/core/FailureMessage.h"

#include "client/core/ErrorCodes.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"

#include <QJsonObject>

namespace {

bool matchesAny(const Error &error, std::initializer_list<ErrorCode> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&error](const ErrorCode &code) { return code.matches(error); });
}

QString keyFor(const Error &error)
{
    using namespace ErrorCodes;
    if (matchesAny(error, {cannotFindHost, cannotConnectToHost, connectionLost, notReachable}))
        return QStringLiteral("Error.NoConnection.Msg");
    if (outcomeUnknown.matches(error))
        return error.userInfo()
            .value(RestService::outcomeUnknownKeyName, QStringLiteral("Error.OutcomeUnknown.Msg"))
            .toString();
    if (timedOut.matches(error))
        return QStringLiteral("Error.Timeout.Msg");
    if (matchesAny(error, {challengeClosed, challengeNotShown}))
        return QStringLiteral("Error.ChallengeClosed.Msg");
    return QStringLiteral("Error.Generic.Msg");
}

} // namespace

QString FailureMessage::forError(const Error &error)
{
    if (error.isNull())
        return QString();
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    const QJsonValue message = body ? body->value(QStringLiteral("message")) : QJsonValue();
    if (message.isString() && !message.toString().isEmpty())
        return message.toString();
    return NVLocalized(keyFor(error));
}
