/*
 * Declares a request for one card, which needs only the card's identifier.
 */
#pragma once

#include "client/requests/cards/CardService.h"

// One card's details.
class CardInfoService : public CardService
{
public:
    explicit CardInfoService(const QString &cardId);
};
