#include "client/models/accounts/AccountDetailsGroupWrapper.h"

#include "client/models/accounts/AccountDetailsGroupHeaderWrapper.h"
#include "client/models/accounts/AccountDetailsLineWrapper.h"

void AccountDetailsGroupWrapper::parseObject(const QJsonObject &object)
{
    header = parse<AccountDetailsGroupHeaderWrapper>(object.value(QStringLiteral("lineGroup")));
    detail = listOrObject<AccountDetailsLineWrapper>(object, QStringLiteral("lines"));
}
