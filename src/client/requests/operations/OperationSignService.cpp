#include "client/requests/operations/OperationSignService.h"

#include "client/models/operations/OperationSigningResultWrapper.h"

OperationSignService::OperationSignService(const QStringList &operationIds)
    : Service({.method = POST,
               .path = QStringLiteral("operations/signed/signatures"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<OperationSigningResultWrapper>(),
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("operationIds"), operationIds);
}
