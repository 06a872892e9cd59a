#include "client/models/operations/OperationTypeWrapper.h"

#include "platform/NullAdditions.h"

void OperationTypeWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    typeId = NullAdditions::integerValue(QJsonValue(identifier));
}
