#include "client/requests/profile/AccountGroupChangeService.h"

AccountGroupChangeService::AccountGroupChangeService(const QString &companyId)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/setSessionContractAccountGroup"),
               .token = true,
               .encoder = Json})
{
    setBodyField(QStringLiteral("groupId"), companyId);
}
