#pragma once

#include "client/core/Service.h"

// The special-service products of an EMIS entity, a list of EmisProductWrapper.
class EmisSpecialProductListService : public Service
{
public:
    explicit EmisSpecialProductListService(const QString &entityId);
};
