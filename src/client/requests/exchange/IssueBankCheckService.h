#pragma once

#include "client/core/Service.h"

// Orders cheque books under other keys than SendMailBankCheckService, without a currency; instructions only
// when given. The reply is handed over whole.
class IssueBankCheckService : public Service
{
public:
    IssueBankCheckService(const QString &account, const QString &checkType, const QString &branchCode,
                          const QString &quantity, const QString &instructions);
};
