#pragma once

#include "client/core/Service.h"

// Asks for an amount of foreign currency to be collected at a branch; the reply is handed over whole. The
// body's keys are not the simulation's query keys.
class ForexRequestService : public Service
{
public:
    ForexRequestService(const QString &currencyOrigin, const QString &currencyDestination, const QString &value,
                        const QString &branchId);
};
