#pragma once

#include "client/core/Service.h"

// The term-deposit rate table, an InterestRatesWrapper.
class ListInterestRatesService : public Service
{
public:
    ListInterestRatesService();
};
