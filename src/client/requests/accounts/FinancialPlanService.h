#pragma once

#include "client/core/Service.h"

// The financial plan of one credit account: a list of FinancialPlanWrapper. Without an account the call fails
// before anything is sent.
class FinancialPlanService : public Service
{
public:
    explicit FinancialPlanService(const QString &accountId);
};
