/*
 * Fetches the operator named in the path and reads "data" with the same model as
 * OperatorListService.
 */
#include "client/requests/payments/OperatorDetailService.h"

#include "client/models/payments/PaymentOperatorWrapper.h"

OperatorDetailService::OperatorDetailService(const QString &operatorId)
    : Service({.path = path(u"payments/operators/%1", operatorId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PaymentOperatorWrapper>()})
{
}
