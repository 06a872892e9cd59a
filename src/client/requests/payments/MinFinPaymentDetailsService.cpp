/*
 * Looks a document up under the path that MinFinPayService extends with "/pay", and reads "data"
 * as MinFinPaymentDetailsWrapper.
 */
#include "client/requests/payments/MinFinPaymentDetailsService.h"

#include "client/models/payments/MinFinPaymentDetailsWrapper.h"

MinFinPaymentDetailsService::MinFinPaymentDetailsService(const QString &dli)
    : Service({.path = path(u"payments/minfin/dli/%1", dli),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<MinFinPaymentDetailsWrapper>()})
{
}
