/*
 * Reads one account group from a reply and derives initials from its name on demand.
 */
#include "client/models/session/AccountGroupWrapper.h"

void AccountGroupWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountGroupWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountGroupWrapper::read(const Object &object)
{
    selected = boolean(object, QStringLiteral("default"));
    accountGroupId = text(object, QStringLiteral("id"));
    name = text(object, QStringLiteral("name"));
    type = text(object, QStringLiteral("type"));
}

QString AccountGroupWrapper::initials() const
{
    // Splitting an empty name still gives one empty part, so first() is valid and the result is
    // empty.
    const QStringList parts = name.split(u' ');
    QString result;
    if (!parts.first().isEmpty())
        result += parts.first().front();
    // Empty parts are kept: "Ana  Silva" with two spaces has an empty second part and gives "A",
    // not "AS".
    if (parts.size() >= 2 && !parts.at(1).isEmpty())
        result += parts.at(1).front();
    return result;
}
