#pragma once

#include "client/core/Service.h"

// The term-deposit products, a list of DepositProductWrapper.
class DepositsProductsService : public Service
{
public:
    DepositsProductsService();
};
