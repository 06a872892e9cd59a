#pragma once

#include "client/core/Service.h"

// The balances of the customer's accounts ("balanceViews"): all of them, those of a filter, or those of some
// account types.
class AccountBalanceService : public Service
{
public:
    // Account types by bit: DemandDeposits ("DO") and TermDeposits ("DP").
    struct Types
    {
        enum Bit { DemandDeposits = 1, TermDeposits = 2 };
        int mask = 0;
    };

    AccountBalanceService();
    explicit AccountBalanceService(const QString &filter);
    // "filterTypes" lists "DP" then "DO", as the mask has them; an empty mask sends an empty list.
    explicit AccountBalanceService(Types types);
};
