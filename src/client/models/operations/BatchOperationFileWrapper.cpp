/*
 * Reads the name and totals of a batch file.
 */
#include "client/models/operations/BatchOperationFileWrapper.h"

void BatchOperationFileWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BatchOperationFileWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BatchOperationFileWrapper::read(const Object &object)
{
    originalFileName = text(object, QStringLiteral("originalFileName"));
    // Amount and entry count stay text; nothing here checks them against the file's entries.
    totalAmount = text(object, QStringLiteral("totalAmount"));
    entryCount = text(object, QStringLiteral("entryCount"));
}
