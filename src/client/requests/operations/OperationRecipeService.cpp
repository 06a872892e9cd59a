/*
 * Asks for an operation's receipt and has the reply decoded as a document.
 */
#include "client/requests/operations/OperationRecipeService.h"

OperationRecipeService::OperationRecipeService(const QString &operationId)
    : Service({.path = QStringLiteral("operations/generateReceipt"), .token = true, .decoder = Document})
{
    // The key ends in a capital D, as in ReinforceGenerateReceipt.
    setQueryField(QStringLiteral("operationID"), operationId, NonEmpty);
}
