/*
 * A payment that names what is bought by entity, product and value code; its six string arguments
 * would compile in any order.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays a value of an EMIS special-service product.
class EmisSpecialPayService : public PerformPaymentService
{
public:
    EmisSpecialPayService(const QString &entity, const QString &productCode, const QString &valueCode,
                          const QString &reference, const QString &operatorId, const Decimal &amount,
                          const QString &accountId);
};
