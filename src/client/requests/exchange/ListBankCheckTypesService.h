#pragma once

#include "client/core/Service.h"

// The kinds of cheque book the bank issues, a list of BankCheckTypeWrapper.
class ListBankCheckTypesService : public Service
{
public:
    ListBankCheckTypesService();
};
