#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/core/Service.h"

class Decimal;

// The customer's term-deposit accounts with their product terms, a list of AccountProduct.
class PortfolioDepositsService : public Service
{
public:
    PortfolioDepositsService();

    // What makes two changes of a deposit's balance the same: the deposit and the amount moved.
    static ChangeIdentity balanceChangeIdentity(const QString &depositId, const Decimal &amount);
    // How a lost answer of a change to a deposit's balance is learned: the portfolio's balance of the deposit moved
    // from `before` by the change's amount (added, or taken when `takes`) when it was made, and is `before` when it
    // was not; any other (the deposit moved otherwise, or is not listed) tells nothing. The texts are
    // "Outcome.<stem>.*".
    static OutcomeResolution balanceChange(const Decimal &before, bool takes, const QString &stem);
};
