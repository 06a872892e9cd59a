/*
 * Fetches the operators in one call that takes no input, with the model OperatorDetailService uses
 * for a single one.
 */
#include "client/requests/payments/OperatorListService.h"

#include "client/models/payments/PaymentOperatorWrapper.h"

OperatorListService::OperatorListService()
    : Service({.path = QStringLiteral("payments/operators"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PaymentOperatorWrapper>()})
{
}
