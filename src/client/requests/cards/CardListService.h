#pragma once

#include "client/core/Service.h"

// The customer's cards.
class CardListService : public Service
{
public:
    CardListService();
};
