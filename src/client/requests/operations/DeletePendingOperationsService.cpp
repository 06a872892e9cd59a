#include "client/requests/operations/DeletePendingOperationsService.h"

DeletePendingOperationsService::DeletePendingOperationsService(const QStringList &operationIds)
    : Service({.method = DELETE,
               .path = QStringLiteral("operations"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true})
{
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
