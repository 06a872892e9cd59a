#include "client/models/operations/OperationSigningResultWrapper.h"

#include "client/models/operations/PendingOperationWrapper.h"

void OperationSigningResultWrapper::parseObject(const QJsonObject &object)
{
    sucessfulItems =
        parseArray<PendingOperationWrapper>(value(object, QStringLiteral("successfulList.signedOperationView")));
    failedItems = parseArray<PendingOperationWrapper>(value(object, QStringLiteral("failedList.signedOperationView")));
}
