#pragma once

#include "client/requests/cards/CardService.h"

// The first page (20) of a card's movements; it sends no cursor, so it never asks for a later page.
class CardMovementsService : public CardService
{
public:
    explicit CardMovementsService(const QString &cardId);
};
