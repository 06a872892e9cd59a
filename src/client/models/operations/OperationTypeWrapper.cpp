/*
 * Reads an operation type through one template for both JSON forms.
 */
#include "client/models/operations/OperationTypeWrapper.h"

#include "platform/NullAdditions.h"

void OperationTypeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void OperationTypeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void OperationTypeWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    // Derived from the text read above, so identifier has to be assigned first.
    typeId = NullAdditions::integerValue(QJsonValue(identifier));
}
