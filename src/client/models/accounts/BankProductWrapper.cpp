/*
 * Reads the product record nested in an account, through one template for both JSON
 * representations.
 */
#include "client/models/accounts/BankProductWrapper.h"

void BankProductWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankProductWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BankProductWrapper::read(const Object &object)
{
    code = text(object, QStringLiteral("code"));
    productDescription = text(object, QStringLiteral("description"));
    // The keys "id" and "description" fill members with longer names; the other keys match their
    // members.
    productId = text(object, QStringLiteral("id"));
    lastUpdate = date(object, QStringLiteral("lastUpdate"));
    state = text(object, QStringLiteral("state"));
    type = text(object, QStringLiteral("type"));
    name = text(object, QStringLiteral("name"));
}
