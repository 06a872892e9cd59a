/*
 * Joins a group's header with its lines, the middle level of a detail document.
 */
#include "client/models/accounts/GenericLineGroupsWrapper.h"

#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"

void GenericLineGroupsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void GenericLineGroupsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void GenericLineGroupsWrapper::read(const Object &object)
{
    // The header is a single nested object, while the lines come from an array beside it.
    lineGroup = parse<GenericLineGroupWrapper>(object.value(QStringLiteral("lineGroup")));
    lines = parseArray<GenericDetailLineWrapper>(object.value(QStringLiteral("lines")));
}
