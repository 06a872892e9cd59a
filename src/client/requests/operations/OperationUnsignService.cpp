#include "client/requests/operations/OperationUnsignService.h"

OperationUnsignService::OperationUnsignService(const QStringList &operationIds)
    : Service({.method = DELETE,
               .path = QStringLiteral("operations/signed/signature"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true})
{
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
