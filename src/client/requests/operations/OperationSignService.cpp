/*
 * Posts the given identifiers as one JSON request and reads the reply's "data" as an
 * OperationSigningResultWrapper. The call is marked unsafe to repeat, so it carries a resolution
 * that reads the pending list to learn the outcome.
 */
#include "client/requests/operations/OperationSignService.h"

#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"

OperationSignService::OperationSignService(const QStringList &operationIds)
    : Service(
        {.method = POST,
         .path = QStringLiteral("operations/signed/signatures"),
         .token = true,
         .encoder = Json,
         .keyPath = QStringLiteral("data"),
         .model = modelClass<OperationSigningResultWrapper>(),
         .unsafeToRepeat = true,
         // Signed, or gone: the signature completed it and the bank executed it.
         .resolution = PendingApprovalOperationsService::resolution(
             operationIds, QStringLiteral("Operation.Sign"),
             [](const PendingOperationWrapper *operation) { return !operation || operation->isSignedByCustomer(); }),
         .repeatUnasked = true})
{
    // The resolution above holds the same identifiers, so the check looks for exactly what was
    // sent.
    setBodyField(QStringLiteral("operationIds"), operationIds);
}
