#include "client/models/accounts/GenericDetailWrapper.h"

#include "client/models/accounts/GenericLineGroupsWrapper.h"

void GenericDetailWrapper::parseObject(const QJsonObject &object)
{
    lineGroups = parseArray<GenericLineGroupsWrapper>(object.value(QStringLiteral("lineGroups")));
}
