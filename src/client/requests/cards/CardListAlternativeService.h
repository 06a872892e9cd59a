#pragma once

#include "client/core/Service.h"

// The customer's cards through the bank's second list endpoint.
class CardListAlternativeService : public Service
{
public:
    CardListAlternativeService();
};
