/*
 * Reads "terms/products" without any filter and decodes the list under "data.products" as
 * DepositProductWrapper.
 */
#include "client/requests/deposits/DepositsProductsService.h"

#include "client/models/deposits/DepositProductWrapper.h"

DepositsProductsService::DepositsProductsService()
    : Service({.path = QStringLiteral("terms/products"),
               .token = true,
               .keyPath = QStringLiteral("data.products"),
               .model = modelClass<DepositProductWrapper>()})
{
}
