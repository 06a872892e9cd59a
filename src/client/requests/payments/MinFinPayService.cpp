#include "client/requests/payments/MinFinPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

MinFinPayService::MinFinPayService(const QString &dli, const Decimal &amount, const QString &originAccount,
                                   const QString &operatorId)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/minfin/dli/%1/pay", dli),
                             .token = true,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, originAccount, amount})
{
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("originAccount"), originAccount);
    setBodyField(QStringLiteral("operatorId"), operatorId);
}
