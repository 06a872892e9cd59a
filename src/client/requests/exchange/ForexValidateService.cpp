/*
 * Simulates an exchange: the currency pair and the amount go into the query, and data is read as a
 * ForexResponseWrapper.
 */
#include "client/requests/exchange/ForexValidateService.h"

#include "client/models/exchange/ForexResponseWrapper.h"

ForexValidateService::ForexValidateService(const QString &currencyOrigin, const QString &currencyDestination,
                                           const QString &value)
    : Service({.path = QStringLiteral("exchange/validate"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ForexResponseWrapper>()})
{
    setQueryField(QStringLiteral("currencyOrigin"), currencyOrigin);
    setQueryField(QStringLiteral("currencyDestination"), currencyDestination);
    // The amount goes through typedAmount as in ForexRequestService, so the same typed text is
    // treated alike in both requests.
    setQueryField(QStringLiteral("value"), typedAmount(value), Required);
}
