#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Pays a MinFin document; the only payment sent as a form.
class MinFinPayService : public PerformPaymentService
{
public:
    MinFinPayService(const QString &dli, const Decimal &amount, const QString &originAccount,
                     const QString &operatorId);
};
