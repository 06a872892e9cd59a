/*
 * Pays for a recharge, with the recharge before the entity in the path. The operator is no part of
 * the path and goes into the body with the account and amount.
 */
#include "client/requests/payments/IBRechargePayService.h"

#include "platform/Decimal.h"

IBRechargePayService::IBRechargePayService(const QString &operatorId, const QString &entityId,
                                           const QString &rechargeId, const QString &sourceAccount,
                                           const Decimal &transactionAmount)
    : PerformPaymentService(paying(path(u"payments/interbancos/recharge/%1/entity/%2/pay", rechargeId, entityId)),
                            {operatorId, sourceAccount, transactionAmount})
{
}
