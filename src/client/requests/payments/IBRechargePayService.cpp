#include "client/requests/payments/IBRechargePayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

IBRechargePayService::IBRechargePayService(const QString &operatorId, const QString &entityId,
                                           const QString &rechargeId, const QString &sourceAccount,
                                           const Decimal &transactionAmount)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/interbancos/recharge/%1/entity/%2/pay", rechargeId, entityId),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, sourceAccount, transactionAmount})
{
    setBodyField(QStringLiteral("operatorId"), operatorId);
    setBodyField(QStringLiteral("amount"), transactionAmount);
    setBodyField(QStringLiteral("originAccount"), sourceAccount);
}
