/*
 * A refill payment whose constructor takes five strings beside the amount, so arguments in the
 * wrong order still compile.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Buys an EMIS refill.
class EmisRefillPayService : public PerformPaymentService
{
public:
    EmisRefillPayService(const QString &entity, const QString &productCode, const QString &reference,
                         const QString &operatorId, const Decimal &amount, const QString &accountId);
};
