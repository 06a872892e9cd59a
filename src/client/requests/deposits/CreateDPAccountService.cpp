#include "client/requests/deposits/CreateDPAccountService.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/Decimal.h"

CreateDPAccountService::CreateDPAccountService(const QString &sourceAccId, const Decimal &amount, int duration,
                                               const QString &productCode, const QString &subProductCode)
    : Service({.method = POST,
               .path = QStringLiteral("terms/createDp"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BankAccountWrapper>(),
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("accountId"), sourceAccId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("duration"), duration);
    setBodyField(QStringLiteral("productCode"), productCode);
    setBodyField(QStringLiteral("subProductCode"), subProductCode);
}
