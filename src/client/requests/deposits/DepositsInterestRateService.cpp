/*
 * Asks for the rates of one sub-product, sent as a query field, and decodes just the list under
 * "data.interestRates".
 */
#include "client/requests/deposits/DepositsInterestRateService.h"

#include "client/models/deposits/InteressRateWrapper.h"

DepositsInterestRateService::DepositsInterestRateService(const QString &subProduct)
    : Service({.path = QStringLiteral("terms/interestRates"),
               .token = true,
               .keyPath = QStringLiteral("data.interestRates"),
               .model = modelClass<InteressRateWrapper>()})
{
    setQueryField(QStringLiteral("subProductCode"), subProduct);
}
