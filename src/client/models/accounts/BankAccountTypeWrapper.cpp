#include "client/models/accounts/BankAccountTypeWrapper.h"

void BankAccountTypeWrapper::parseObject(const QJsonObject &object)
{
    identifier = text(object, QStringLiteral("id"));
    typeDescription = text(object, QStringLiteral("description"));
}
