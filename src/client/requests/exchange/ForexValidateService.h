#pragma once

#include "client/core/Service.h"

// The simulation of buying an amount of one currency with another, a ForexResponseWrapper.
class ForexValidateService : public Service
{
public:
    ForexValidateService(const QString &currencyOrigin, const QString &currencyDestination, const QString &value);
};
