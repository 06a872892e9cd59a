#pragma once

#include "client/core/Service.h"

// The recharge vouchers of an Interbancos entity (the operator detail's "entity"), a list of
// IBRechargeWrapper.
class IBRechargeListService : public Service
{
public:
    explicit IBRechargeListService(const QString &operatorId);
};
