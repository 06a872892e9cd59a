#include "client/requests/profile/AccountGroupChangeService.h"

AccountGroupChangeService::AccountGroupChangeService(const QString &companyId)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/setSessionContractAccountGroup"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.AccessGroup.Msg")})
{
    setBodyField(QStringLiteral("groupId"), companyId);
}
