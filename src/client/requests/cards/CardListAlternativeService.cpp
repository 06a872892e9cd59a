/*
 * Reads "cards" and decodes "data" as CardWrapper, the same key and model that CardListService
 * uses.
 */
#include "client/requests/cards/CardListAlternativeService.h"

#include "client/models/cards/CardWrapper.h"

CardListAlternativeService::CardListAlternativeService()
    : Service({.path = QStringLiteral("cards"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<CardWrapper>()})
{
}
