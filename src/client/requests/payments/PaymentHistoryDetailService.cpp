/*
 * Fetches the payment named in the path and reads "data" with the model PerformPaymentService uses
 * for a new payment's reply.
 */
#include "client/requests/payments/PaymentHistoryDetailService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"

PaymentHistoryDetailService::PaymentHistoryDetailService(const QString &paymentId)
    : Service({.path = path(u"payments/%1", paymentId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PaymentOperationResultWrapper>()})
{
}
