#include "client/requests/payments/EmisSpecialPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

EmisSpecialPayService::EmisSpecialPayService(const QString &entity, const QString &productCode,
                                             const QString &valueCode, const QString &reference,
                                             const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService(
        {.method = POST,
         .path = path(u"payments/emis/special/entity/%1/product/%2/code/%3/pay", entity, productCode, valueCode),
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
