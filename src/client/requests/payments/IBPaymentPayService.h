#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays an Interbancos reference of an entity.
class IBPaymentPayService : public PerformPaymentService
{
public:
    IBPaymentPayService(const QString &operatorId, const QString &entityId, const QString &referenceId,
                        const QString &originAccount, const Decimal &amount);
};
