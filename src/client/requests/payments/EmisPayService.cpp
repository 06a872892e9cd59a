#include "client/requests/payments/EmisPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

EmisPayService::EmisPayService(const QString &entity, const QString &reference, const QString &operatorId,
                               const Decimal &amount, const QString &accountId)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/emis/reference/%1/entity/%2/pay", reference, entity),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, accountId, amount})
{
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("originAccount"), accountId);
    setBodyField(QStringLiteral("operatorId"), operatorId);
}
