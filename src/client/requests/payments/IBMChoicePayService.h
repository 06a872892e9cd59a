/*
 * A package payment with seven strings beside the amount; the customer number comes before the
 * customer reference number, and swapping them would still compile.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays a MultiChoice package for a card number.
class IBMChoicePayService : public PerformPaymentService
{
public:
    IBMChoicePayService(const QString &operatorId, const QString &customerNumber,
                        const QString &customerReferenceNumber, const QString &businessUnit, const QString &entityId,
                        const QString &packageId, const Decimal &amount, const QString &originAccount);
};
