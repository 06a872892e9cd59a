/*
 * Asks for a card's movements at "cards/%1/movementsV2", where CardService fills in the card, and
 * decodes "data" as CardMovementsWrapper.
 */
#include "client/requests/cards/CardMovementsService.h"

#include "client/models/cards/CardMovementsWrapper.h"

CardMovementsService::CardMovementsService(const QString &cardId)
    : CardService({.path = QStringLiteral("cards/%1/movementsV2"),
                   .token = true,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<CardMovementsWrapper>()},
                  cardId)
{
    // The size is sent as text, not as a number.
    setQueryField(QStringLiteral("size"), QStringLiteral("20"));
}
