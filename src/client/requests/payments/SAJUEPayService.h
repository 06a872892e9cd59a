/*
 * Takes the same arguments as the INSS payment, in the same order, for a JUE reference.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays a JUE reference.
class SAJUEPayService : public PerformPaymentService
{
public:
    SAJUEPayService(const QString &operatorId, const QString &reference, const Decimal &amount,
                    const QString &originAccount);
};
