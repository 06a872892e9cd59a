#include "client/requests/accounts/EditAccountService.h"

#include "client/models/accounts/BankAccountWrapper.h"

EditAccountService::EditAccountService(const QString &accountId, const QString &accountDescription)
    : Service({.method = PUT,
               .path = path(u"accounts/%1", accountId),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BankAccountWrapper>(),
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("description"), QStringLiteral("ACCOUNT.NICKNAME")}}})
{
    setBodyField(QStringLiteral("description"), accountDescription);
}
