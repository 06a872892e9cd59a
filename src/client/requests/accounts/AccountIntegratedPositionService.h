#pragma once

#include "client/core/Service.h"

// The customer's assets and debts per account, with their totals (IntegratedPositionWrapper).
class AccountIntegratedPositionService : public Service
{
public:
    AccountIntegratedPositionService();
};
