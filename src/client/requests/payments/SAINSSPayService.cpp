#include "client/requests/payments/SAINSSPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

SAINSSPayService::SAINSSPayService(const QString &operatorId, const QString &reference, const Decimal &amount,
                                   const QString &originAccount)
    : PerformPaymentService({.method = POST,
                             .path = QStringLiteral("payments/sysapp/inss/pay"),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, originAccount, amount})
{
    setBodyField(QStringLiteral("operatorId"), operatorId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("accountId"), originAccount);
    setBodyField(QStringLiteral("referencia"), reference);
}
