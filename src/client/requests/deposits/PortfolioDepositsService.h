#pragma once

#include "client/core/OutcomeResolution.h"
#include "client/core/Service.h"

class Decimal;

// The customer's term-deposit accounts with their product terms, a list of AccountProduct.
class PortfolioDepositsService : public Service
{
public:
    PortfolioDepositsService();

    // How a lost answer of a change to a deposit's balance is learned: the portfolio's balance of the deposit is
    // `after` when the change was made and `before` when it was not; any other (the deposit moved otherwise, or
    // is not listed) tells nothing. The texts are "Outcome.<stem>.*".
    static OutcomeResolution balanceChange(const QString &depositId, const Decimal &before, const Decimal &after,
                                           const QString &stem);
};
