#include "client/core/ErrorCodes.h"

#include "platform/Error.h"

#include <QJsonObject>

bool ErrorCode::matches(const Error &error) const
{
    return error.domain() == domain && error.code() == code;
}

qint64 ErrorCodes::serverCode(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body ? Quillon::errorCodeForString(body->value(QStringLiteral("code")).toString()) : 0;
}
