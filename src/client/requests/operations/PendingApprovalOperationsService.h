#pragma once

#include "client/core/Service.h"

// The operations that wait for the customer's signature.
class PendingApprovalOperationsService : public Service
{
public:
    PendingApprovalOperationsService();
};
