/*
 * Reads "cards/getCards" and decodes what stands under "data" as CardWrapper, with no filter
 * fields.
 */
#include "client/requests/cards/CardListService.h"

#include "client/models/cards/CardWrapper.h"

CardListService::CardListService()
    : Service({.path = QStringLiteral("cards/getCards"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<CardWrapper>()})
{
}
