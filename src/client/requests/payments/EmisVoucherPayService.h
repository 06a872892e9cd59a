/*
 * A voucher payment that takes no reference, unlike the refill and special-service payments:
 * entity and code name the voucher.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Buys an EMIS voucher.
class EmisVoucherPayService : public PerformPaymentService
{
public:
    EmisVoucherPayService(const QString &entity, const QString &voucherCode, const QString &operatorId,
                          const Decimal &amount, const QString &accountId);
};
