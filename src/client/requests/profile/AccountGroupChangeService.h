#pragma once

#include "client/core/Service.h"

#include <QStringList>

// Makes the session act for another of the customer's access groups (a company's accounts); the menu, accounts
// and home follow it. Answers the whole reply.
//
// The bank gives no read of the group a session acts for; its accounts list is that group's accounts. A lost
// answer is learned from it: the change is done when the list holds none of the accounts the bank listed for the
// customer's other groups and, where the chosen group's are known, one of those.
class AccountGroupChangeService : public Service
{
public:
    AccountGroupChangeService(const QString &companyId, const QStringList &groupAccounts = {},
                              const QStringList &accountsElsewhere = {});
};
