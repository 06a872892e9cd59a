#pragma once

#include "client/core/Service.h"

// Gives a card the customer's own name; the whole reply.
class CardUpdateService : public Service
{
public:
    CardUpdateService(const QString &cardId, const QString &name);
};
