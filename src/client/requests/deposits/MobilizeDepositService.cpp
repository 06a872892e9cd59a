#include "client/requests/deposits/MobilizeDepositService.h"

#include "client/models/deposits/MobilizeDepositResponse.h"
#include "platform/Decimal.h"

MobilizeDepositService::MobilizeDepositService(const QString &sourceAccId, const QString &targetAccountId,
                                               const Decimal &amount)
    : Service({.method = POST,
               .path = QStringLiteral("terms/mobdp"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MobilizeDepositResponse>(),
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("originAccountId"), sourceAccId);
    setBodyField(QStringLiteral("destinationAccountId"), targetAccountId);
    setBodyField(QStringLiteral("amount"), amount);
}
