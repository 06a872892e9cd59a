#include "client/requests/deposits/ReinforceGenerateReceipt.h"

ReinforceGenerateReceipt::ReinforceGenerateReceipt(const QString &operationId)
    : Service({.path = QStringLiteral("terms/generateReceipt"), .token = true, .encoder = Json, .decoder = Document})
{
    // The server's key ends in a capital D.
    setQueryField(QStringLiteral("operationID"), operationId, NonEmpty);
}
