#include "client/requests/operations/OperationUnsignService.h"

#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"

OperationUnsignService::OperationUnsignService(const QStringList &operationIds)
    : Service(
        {.method = DELETE,
         .path = QStringLiteral("operations/signed/signature"),
         .token = true,
         .encoder = Json,
         .unsafeToRepeat = true,
         // Without the customer's signature, or no longer waiting for any.
         .resolution = PendingApprovalOperationsService::resolution(
             operationIds, QStringLiteral("Operation.Unsign"),
             [](const PendingOperationWrapper *operation) { return !operation || !operation->isSignedByCustomer(); }),
         // Asked before another while one's outcome is unknown: the customer sees its answer first.
         .changeName = QStringLiteral("SignatureWithdrawal")})
{
    setQueryField(QStringLiteral("id"), operationIds, Required);
}
