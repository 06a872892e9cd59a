/*
 * Recognises a failure either by its domain and code together, or by the "code" text in the body
 * of the server's reply.
 */
#include "client/core/ErrorCodes.h"

#include "platform/Error.h"

#include <QJsonObject>

bool ErrorCode::matches(const Error &error) const
{
    return error.domain() == domain && error.code() == code;
}

bool ErrorCodes::isRefusedWith(const Error &error, QLatin1String code)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    return body && body->value(QStringLiteral("code")).toString() == code;
}
