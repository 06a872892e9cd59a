/*
 * Reads the rates without naming a sub-product and decodes the whole of "data", not just its inner
 * list.
 */
#include "client/requests/deposits/ListInterestRatesService.h"

#include "client/models/deposits/InterestRatesWrapper.h"

ListInterestRatesService::ListInterestRatesService()
    : Service({.path = QStringLiteral("terms/interestRates"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<InterestRatesWrapper>()})
{
}
