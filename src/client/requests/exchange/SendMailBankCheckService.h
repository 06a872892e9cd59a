#pragma once

#include "client/core/Service.h"

// Orders cheque books for an account, delivered at a branch; the reply is handed over whole. The instructions
// are always sent, "" when there are none.
class SendMailBankCheckService : public Service
{
public:
    SendMailBankCheckService(const QString &accountId, const QString &checkType, const QString &branchCode,
                             const QString &quantity, const QString &instructions, const QString &currency);
};
