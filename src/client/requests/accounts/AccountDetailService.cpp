/*
 * Puts the account's identifier into the path and has the reply's "data" parsed as a
 * GenericDetailWrapper.
 */
#include "client/requests/accounts/AccountDetailService.h"

#include "client/models/accounts/GenericDetailWrapper.h"

AccountDetailService::AccountDetailService(const QString &accountId)
    : Service({.path = path(u"accounts/%1/generic", accountId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<GenericDetailWrapper>()})
{
}
