#include "client/models/operations/PendingOperationResponse.h"

#include "client/models/operations/PendingOperationWrapper.h"

void PendingOperationResponse::parseObject(const QJsonObject &object)
{
    defaultAccountWeight = integer(object, QStringLiteral("defaultAccountWeight"));
    list = parseArray<PendingOperationWrapper>(object.value(QStringLiteral("list")));
}
