#pragma once

#include "client/core/Service.h"

// The detail document of one account (GenericDetailWrapper).
class AccountDetailService : public Service
{
public:
    explicit AccountDetailService(const QString &accountId);
};
