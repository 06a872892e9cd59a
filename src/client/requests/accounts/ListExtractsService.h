#pragma once

#include "client/core/Service.h"

// The customer's statements: a list of ExtractResponseWrapper, one per statement holder.
class ListExtractsService : public Service
{
public:
    ListExtractsService();
};
