#pragma once

#include "client/core/Service.h"

// Deletes pending operations. The identifiers go into the path, one "id" each; without any the call fails
// before anything is sent, as a bare "DELETE operations" could be read as "all".
class DeletePendingOperationsService : public Service
{
public:
    explicit DeletePendingOperationsService(const QStringList &operationIds);
};
