/*
 * Reads the kinds of cheque book from the nested data.types, not from data itself, as
 * BankCheckTypeWrapper objects.
 */
#include "client/requests/exchange/ListBankCheckTypesService.h"

#include "client/models/exchange/BankCheckTypeWrapper.h"

ListBankCheckTypesService::ListBankCheckTypesService()
    : Service({.path = QStringLiteral("checks/types"),
               .token = true,
               .keyPath = QStringLiteral("data.types"),
               .model = modelClass<BankCheckTypeWrapper>()})
{
}
