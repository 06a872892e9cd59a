/*
 * Copies three lists of contact channels out of a reply without parsing their elements, so whoever
 * shows them must interpret the JSON of each entry.
 */
#include "client/models/profile/BranchContactsWrapper.h"

void BranchContactsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BranchContactsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BranchContactsWrapper::read(const Object &object)
{
    phoneNumbers = value(object, QStringLiteral("phoneNumbers")).toArray();
    emails = value(object, QStringLiteral("emails")).toArray();
    webSites = value(object, QStringLiteral("webSites")).toArray();
}
