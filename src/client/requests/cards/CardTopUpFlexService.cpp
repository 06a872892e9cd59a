/*
 * Posts a top-up of the card named in the path, with the paying account, amount and note as JSON.
 * A repeat could move the money twice, so it is marked unsafe to repeat. A lost answer has only
 * its own text here, with no identity or resolution to look it up.
 */
#include "client/requests/cards/CardTopUpFlexService.h"

#include "client/models/cards/CardTopUpFlexResponseWrapper.h"
#include "platform/Decimal.h"

CardTopUpFlexService::CardTopUpFlexService(const QString &cardId, const QString &accountId, const Decimal &amount,
                                           const QString &additionalInfo)
    : CardService({.method = POST,
                   .path = QStringLiteral("cards/%1/topup"),
                   .token = true,
                   .encoder = Json,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<CardTopUpFlexResponseWrapper>(),
                   .unsafeToRepeat = true,
                   .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.CardTopUp.Msg")},
                  cardId)
{
    // The card is not among the body fields, because the path already names it.
    setBodyField(QStringLiteral("originAccount"), accountId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("note"), additionalInfo);
}
