#include "client/models/operations/OperationResponse.h"

#include "client/models/operations/OperationsWrapper.h"

void OperationResponse::parseObject(const QJsonObject &object)
{
    operations = parseArray<OperationsWrapper>(object.value(QStringLiteral("customerOperations")));
    more = boolean(object, QStringLiteral("hasMore"));
}
