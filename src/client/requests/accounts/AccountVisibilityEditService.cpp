/*
 * PUTs the given value as the JSON body's "accountVisibility" field; the descriptor marks the
 * request as harmless to repeat.
 */
#include "client/requests/accounts/AccountVisibilityEditService.h"

AccountVisibilityEditService::AccountVisibilityEditService(const QJsonValue &accounts)
    : Service({.method = PUT,
               .path = QStringLiteral("accounts/visible"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("accountVisibility"), accounts);
}
