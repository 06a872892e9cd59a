/*
 * Reads the groups of a detail document, each of which parses its own header and lines.
 */
#include "client/models/accounts/GenericDetailWrapper.h"

#include "client/models/accounts/GenericLineGroupsWrapper.h"

void GenericDetailWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void GenericDetailWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void GenericDetailWrapper::read(const Object &object)
{
    // The groups are assigned as a whole, replacing any earlier ones.
    lineGroups = parseArray<GenericLineGroupsWrapper>(object.value(QStringLiteral("lineGroups")));
}
