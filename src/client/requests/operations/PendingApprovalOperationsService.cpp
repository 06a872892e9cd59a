#include "client/requests/operations/PendingApprovalOperationsService.h"

#include "client/models/operations/PendingOperationResponse.h"

PendingApprovalOperationsService::PendingApprovalOperationsService()
    : Service({.path = QStringLiteral("operations/signed"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<PendingOperationResponse>()})
{
}
