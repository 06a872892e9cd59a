/*
 * Turns the code text of a failed reply into a client code and tells which codes end the session.
 * The text is looked up whole in one table, and whatever the table lacks becomes 0, which ends
 * nothing.
 */
#include "client/core/ServerCode.h"

#include "client/core/RestService.h"
#include "platform/Error.h"

#include <QHash>
#include <QJsonObject>

qint64 ServerCode::of(const Error &error)
{
    // A body whose "code" is absent or not a JSON string gives an empty text, so the result is 0
    // as well.
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body ? forText(body->value(QStringLiteral("code")).toString()) : 0;
}

qint64 ServerCode::forText(const QString &text)
{
    static const QHash<QString, qint64> codes = {
        {QStringLiteral("invalid_token_for_channel"), InvalidToken},
        {QStringLiteral("token_not_found"), InvalidToken},
        {QStringLiteral("expired_token"), InvalidToken},
        {QStringLiteral("401"), InvalidToken},
        {QStringLiteral("wrong_challenge"), WrongChallenge},
        {QStringLiteral("invalid_remember_me_token"), InvalidRememberMeToken},
        {QStringLiteral("remember_me_token_max_tries_reached"), InvalidRememberMeToken},
        {QStringLiteral("invalid_password"), InvalidPassword},
        {QStringLiteral("max_tries_invalid_password"), MaxTriesInvalidPassword},
        {QStringLiteral("session_replaced"), SessionReplaced},
    };
    return codes.value(text, 0);
}

bool ServerCode::endsSession(qint64 code)
{
    // WrongChallenge and InvalidRememberMeToken are left out, so the session outlives them.
    return code == InvalidToken || code == SessionReplaced || code == InvalidPassword
        || code == MaxTriesInvalidPassword;
}
