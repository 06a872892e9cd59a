/*
 * Adds a reference to the operator, account and amount that the payment base already sends.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays an INSS reference.
class SAINSSPayService : public PerformPaymentService
{
public:
    SAINSSPayService(const QString &operatorId, const QString &reference, const Decimal &amount,
                     const QString &originAccount);
};
