#include "client/models/operations/OperationStatusWrapper.h"

void OperationStatusWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    statusDescription = text(object, QStringLiteral("description"));
}
