/*
 * Deletes the pending operations with the given identifiers. If the outcome is unknown, the
 * resolution comes from PendingApprovalOperationsService, and its predicate takes a null operation
 * as deleted.
 */
#include "client/requests/operations/DeletePendingOperationsService.h"

#include "client/requests/operations/PendingApprovalOperationsService.h"

DeletePendingOperationsService::DeletePendingOperationsService(const QStringList &operationIds)
    : Service({.method = DELETE,
               .path = QStringLiteral("operations"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = PendingApprovalOperationsService::resolution(
                   operationIds, QStringLiteral("Operation.Delete"),
                   [](const PendingOperationWrapper *operation) { return operation == nullptr; }),
               .repeatUnasked = true})
{
    // The same list goes to the resolution above, so the check covers the operations this request
    // names.
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
