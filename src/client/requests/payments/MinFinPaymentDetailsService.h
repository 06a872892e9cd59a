#pragma once

#include "client/core/Service.h"

// A MinFin payment document by its DLI.
class MinFinPaymentDetailsService : public Service
{
public:
    explicit MinFinPaymentDetailsService(const QString &dli);
};
