#pragma once

#include "client/requests/cards/CardService.h"

class Decimal;

// Tops a card up from one of the customer's accounts.
class CardTopUpFlexService : public CardService
{
public:
    CardTopUpFlexService(const QString &cardId, const QString &accountId, const Decimal &amount,
                         const QString &additionalInfo);
};
