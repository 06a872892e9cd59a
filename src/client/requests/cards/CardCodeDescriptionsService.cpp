/*
 * Asks for the fixed path "cards/codes" and parses the entries at "data.cardTransactionCodes" as
 * CardTransactionCodeWrapper objects.
 */
#include "client/requests/cards/CardCodeDescriptionsService.h"

#include "client/models/cards/CardTransactionCodeWrapper.h"

CardCodeDescriptionsService::CardCodeDescriptionsService()
    : Service({.path = QStringLiteral("cards/codes"),
               .token = true,
               .keyPath = QStringLiteral("data.cardTransactionCodes"),
               .model = modelClass<CardTransactionCodeWrapper>()})
{
}
