#pragma once

#include "client/core/Service.h"

// The refill options of an EMIS entity.
class EmisRefillListService : public Service
{
public:
    explicit EmisRefillListService(const QString &entityId);
};
