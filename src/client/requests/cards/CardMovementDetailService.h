#pragma once

#include "client/requests/cards/CardService.h"

// One movement of a card, named by the fields of its identifier (each sent as a query field); the whole reply.
class CardMovementDetailService : public CardService
{
public:
    CardMovementDetailService(const QString &cardId, const QVariantMap &movementIdDictionary);
};
