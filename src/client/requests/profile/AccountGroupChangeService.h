#pragma once

#include "client/core/Service.h"

// Makes the session act for another of the customer's access groups (a company's accounts); the menu, accounts
// and home follow it. Answers the whole reply.
class AccountGroupChangeService : public Service
{
public:
    explicit AccountGroupChangeService(const QString &companyId);
};
