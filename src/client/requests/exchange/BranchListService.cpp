/*
 * Asks for the bank's branches and reads them at data.page of the reply, whether or not a page was
 * asked for.
 */
#include "client/requests/exchange/BranchListService.h"

#include "client/models/accounts/BankBranchWrapper.h"

BranchListService::BranchListService()
    : Service({.path = QStringLiteral("branches"),
               .token = true,
               .keyPath = QStringLiteral("data.page"),
               .model = modelClass<BankBranchWrapper>()})
{
}

// Delegates first, so a page request differs from the full one only by its two query fields.
BranchListService::BranchListService(int pageSize, int pageNumber) : BranchListService()
{
    setQueryField(QStringLiteral("pageSize"), pageSize, NonEmpty);
    setQueryField(QStringLiteral("pageNumber"), pageNumber, NonEmpty);
}
