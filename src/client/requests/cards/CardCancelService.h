#pragma once

#include "client/requests/cards/CardService.h"

// Cancels a card, with the customer's reason when there is one; the whole reply (its "message" is what the
// result screen shows).
class CardCancelService : public CardService
{
public:
    explicit CardCancelService(const QString &cardId, const QString &reason = QString());
};
