#include "client/models/operations/BatchOperationFileWrapper.h"

void BatchOperationFileWrapper::parseObject(const QJsonObject &object)
{
    originalFileName = text(object, QStringLiteral("originalFileName"));
    totalAmount = text(object, QStringLiteral("totalAmount"));
    entryCount = text(object, QStringLiteral("entryCount"));
}
