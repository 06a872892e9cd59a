#pragma once

#include "client/core/Service.h"

// Renames an account: its new description; answers the account (BankAccountWrapper).
class EditAccountService : public Service
{
public:
    EditAccountService(const QString &accountId, const QString &accountDescription);
};
