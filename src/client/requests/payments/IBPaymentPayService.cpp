#include "client/requests/payments/IBPaymentPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

IBPaymentPayService::IBPaymentPayService(const QString &operatorId, const QString &entityId, const QString &referenceId,
                                         const QString &originAccount, const Decimal &amount)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/interbancos/references/%1/entity/%2/pay", referenceId, entityId),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, originAccount, amount})
{
    setBodyField(QStringLiteral("operatorId"), operatorId);
    setBodyField(QStringLiteral("originAccount"), originAccount);
    setBodyField(QStringLiteral("amount"), amount);
}
