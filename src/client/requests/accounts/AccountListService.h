#pragma once

#include "client/core/Service.h"

// The customer's accounts and account types, all of them or those of a filter ("assets", "liabilities").
class AccountListService : public Service
{
public:
    AccountListService();
    explicit AccountListService(const QString &filter, bool showAll = false);
};
