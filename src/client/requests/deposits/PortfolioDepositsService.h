#pragma once

#include "client/core/Service.h"

// The customer's term-deposit accounts with their product terms, a list of AccountProduct.
class PortfolioDepositsService : public Service
{
public:
    PortfolioDepositsService();
};
