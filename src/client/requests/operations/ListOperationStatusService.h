#pragma once

#include "client/core/Service.h"

// The states an operation can be in, which the history's filter offers.
class ListOperationStatusService : public Service
{
public:
    ListOperationStatusService();
};
