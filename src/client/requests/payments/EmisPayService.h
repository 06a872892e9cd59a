#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays an EMIS reference of an entity.
class EmisPayService : public PerformPaymentService
{
public:
    EmisPayService(const QString &entity, const QString &reference, const QString &operatorId, const Decimal &amount,
                   const QString &accountId);
};
