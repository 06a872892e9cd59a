#pragma once

#include "client/core/Service.h"

// The interest bands of one sub-product, a list of InteressRateWrapper. The rate table's path, read at
// another key path.
class DepositsInterestRateService : public Service
{
public:
    explicit DepositsInterestRateService(const QString &subProduct);
};
