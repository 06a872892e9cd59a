#pragma once

#include "client/core/Service.h"

// Signs the pending operations with these identifiers; the reply tells which were signed and which failed.
class OperationSignService : public Service
{
public:
    explicit OperationSignService(const QStringList &operationIds);
};
