#pragma once

#include "client/core/Service.h"

// Withdraws the customer's signature from pending operations. The identifiers go into the path, one "id" each;
// without any the call fails before anything is sent, as a bare "DELETE" could be read as "all".
class OperationUnsignService : public Service
{
public:
    explicit OperationUnsignService(const QStringList &operationIds);
};
