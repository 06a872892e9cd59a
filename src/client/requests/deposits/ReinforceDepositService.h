#pragma once

#include "client/core/Service.h"

class Decimal;

// Adds an amount from an account to a term deposit; a ReinforceDepositResultWrapper. The deposit's balance,
// product, sub-product and currency are required: without one of them nothing is sent and the call fails with
// RestService::MissingRequiredValue.
class ReinforceDepositService : public Service
{
public:
    ReinforceDepositService(const QString &sourceAccId, const Decimal &amount, const QString &destinationAccount,
                            const Decimal &balance, const QString &productCode, const QString &subProuctCode,
                            const QString &currency, int numberOfDays);
};
