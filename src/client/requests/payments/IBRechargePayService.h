/*
 * A recharge payment that takes operator and entity separately, whereas IBRechargeListService
 * takes the entity under the name operatorId.
 */
#pragma once

#include "client/requests/payments/PerformPaymentService.h"

class Decimal;

// Buys an Interbancos recharge voucher.
class IBRechargePayService : public PerformPaymentService
{
public:
    IBRechargePayService(const QString &operatorId, const QString &entityId, const QString &rechargeId,
                         const QString &sourceAccount, const Decimal &transactionAmount);
};
