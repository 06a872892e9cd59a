/*
 * Asks for one card's record through CardService, which receives the identifier apart from the
 * path's "%1"; "data" becomes a CardWrapper.
 */
#include "client/requests/cards/CardInfoService.h"

#include "client/models/cards/CardWrapper.h"

CardInfoService::CardInfoService(const QString &cardId)
    : CardService({.path = QStringLiteral("cards/%1"),
                   .token = true,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<CardWrapper>()},
                  cardId)
{
}
