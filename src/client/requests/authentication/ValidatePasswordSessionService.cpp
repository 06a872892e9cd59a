/*
 * POSTs the password as a JSON field within the customer's session; the descriptor names no model
 * for the reply.
 */
#include "client/requests/authentication/ValidatePasswordSessionService.h"

ValidatePasswordSessionService::ValidatePasswordSessionService(const QString &password)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/validatePassword"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("password"), password);
}
