#include "client/requests/operations/DeletePendingOperationsService.h"

DeletePendingOperationsService::DeletePendingOperationsService(const QStringList &operationIds)
    : Service({.method = DELETE,
               .path = QStringLiteral("operations"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Operation.Delete.Msg")})
{
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
