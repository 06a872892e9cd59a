#include "client/models/profile/BranchContactsWrapper.h"

void BranchContactsWrapper::parseObject(const QJsonObject &object)
{
    phoneNumbers = value(object, QStringLiteral("phoneNumbers")).toArray();
    emails = value(object, QStringLiteral("emails")).toArray();
    webSites = value(object, QStringLiteral("webSites")).toArray();
}
