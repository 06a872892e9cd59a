#pragma once

#include "client/core/Service.h"
#include "platform/Decimal.h"

// Moves an amount out of a term deposit (the source) into another account; a MobilizeDepositResponse. The
// deposit's balance before the move is not sent: it tells a lost answer (the portfolio's balance less the amount
// is done, that balance is not); without it, a lost answer cannot be confirmed.
class MobilizeDepositService : public Service
{
public:
    MobilizeDepositService(const QString &sourceAccId, const QString &targetAccountId, const Decimal &amount,
                           const Decimal &depositBalance = Decimal::nan());
};
