#pragma once

#include "client/core/Service.h"

// The detail document of one operation, of the history or pending.
class GetOperationDetailService : public Service
{
public:
    explicit GetOperationDetailService(const QString &operationId);
};
