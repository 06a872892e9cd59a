/*
 * Copies the identifier, name and description of one operation state as text. Both parse overrides
 * share the read() template, so they fill identical fields.
 */
#include "client/models/operations/OperationStatusWrapper.h"

void OperationStatusWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationStatusWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationStatusWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    statusDescription = text(object, QStringLiteral("description"));
}
