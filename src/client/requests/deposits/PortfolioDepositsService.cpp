#include "client/requests/deposits/PortfolioDepositsService.h"

#include "client/models/deposits/AccountProduct.h"

PortfolioDepositsService::PortfolioDepositsService()
    : Service({.path = QStringLiteral("terms/portfolio"),
               .token = true,
               .keyPath = QStringLiteral("data.accountWithProducts"),
               .model = modelClass<AccountProduct>()})
{
}
