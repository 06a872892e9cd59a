#include "client/requests/cards/CardTopUpLirraService.h"

#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "platform/Decimal.h"

CardTopUpLirraService::CardTopUpLirraService(const QString &cardId, const QString &accountId, const Decimal &amount,
                                             const QString &reason, const QString &additionalInfo,
                                             const QStringList &fileIds)
    : Service({.method = POST,
               .path = QStringLiteral("lirra"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data.lirraRequestView"),
               .model = modelClass<CardLirraTopUpResponseWrapper>(),
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("lirraCardNumber"), cardId);
    setBodyField(QStringLiteral("originAccountId"), accountId);
    setBodyField(QStringLiteral("reason"), reason);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("comments"), additionalInfo);
    setBodyField(QStringLiteral("fileIds"), fileIds);
}
