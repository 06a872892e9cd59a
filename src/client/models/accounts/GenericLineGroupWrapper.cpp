/*
 * Reads a group's header, through one template for both JSON representations.
 */
#include "client/models/accounts/GenericLineGroupWrapper.h"

void GenericLineGroupWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void GenericLineGroupWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void GenericLineGroupWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    languageId = text(object, QStringLiteral("languageId"));
    // The index is kept as text, so comparing two of them directly would put "10" before "2".
    lineGroupIndex = text(object, QStringLiteral("lineGroupIndex"));
    operationName = text(object, QStringLiteral("operationName"));
    label = text(object, QStringLiteral("label"));
    // The key is "shouldDisplay", and "default" below fills isDefault.
    display = boolean(object, QStringLiteral("shouldDisplay"));
    isDefault = boolean(object, QStringLiteral("default"));
}
