#pragma once

#include "client/core/Service.h"

// The vouchers of an EMIS entity, a list of EmisVoucherWrapper.
class EmisVoucherListService : public Service
{
public:
    explicit EmisVoucherListService(const QString &entityId);
};
