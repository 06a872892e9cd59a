#include "client/requests/operations/OperationUnsignService.h"

OperationUnsignService::OperationUnsignService(const QStringList &operationIds)
    : Service({.method = DELETE,
               .path = QStringLiteral("operations/signed/signature"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Operation.Unsign.Msg")})
{
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
