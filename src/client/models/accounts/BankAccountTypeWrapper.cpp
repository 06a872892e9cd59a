/*
 * Reads an account type's code and name, for both JSON representations.
 */
#include "client/models/accounts/BankAccountTypeWrapper.h"

void BankAccountTypeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankAccountTypeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BankAccountTypeWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    // The key is "description", the member typeDescription.
    typeDescription = text(object, QStringLiteral("description"));
}
