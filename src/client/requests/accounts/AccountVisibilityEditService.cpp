#include "client/requests/accounts/AccountVisibilityEditService.h"

AccountVisibilityEditService::AccountVisibilityEditService(const QJsonValue &accounts)
    : Service({.method = PUT, .path = QStringLiteral("accounts/visible"), .token = true, .encoder = Json})
{
    setBodyField(QStringLiteral("accountVisibility"), accounts);
}
