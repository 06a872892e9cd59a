#include "client/requests/payments/EmisRefillPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

EmisRefillPayService::EmisRefillPayService(const QString &entity, const QString &productCode, const QString &reference,
                                           const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/emis/refills/entity/%1/code/%2/pay", entity, productCode),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, accountId, amount})
{
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("reference"), reference);
    setBodyField(QStringLiteral("originAccount"), accountId);
    setBodyField(QStringLiteral("operatorId"), operatorId);
}
