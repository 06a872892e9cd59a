/*
 * Fills a group from either of two JSON representations through one shared template.
 */
#include "client/models/accounts/AccountDetailsGroupWrapper.h"

#include "client/models/accounts/AccountDetailsGroupHeaderWrapper.h"
#include "client/models/accounts/AccountDetailsLineWrapper.h"

void AccountDetailsGroupWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountDetailsGroupWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountDetailsGroupWrapper::read(const Object &object)
{
    // The header is parsed before the lines, so when it raises, detail keeps what it held before.
    header = parse<AccountDetailsGroupHeaderWrapper>(object.value(QStringLiteral("lineGroup")));
    detail = listOrObject<AccountDetailsLineWrapper>(object, QStringLiteral("lines"));
}
