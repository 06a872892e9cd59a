/*
 * Fills a term-deposit product from JSON and picks its display text. Both parse entry points hand
 * over to one read() template, so the two input forms share a single list of keys.
 */
#include "client/models/deposits/DepositProductWrapper.h"

void DepositProductWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void DepositProductWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void DepositProductWrapper::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    productDescription = text(object, QStringLiteral("description"));
    shortDescription = text(object, QStringLiteral("shortDescription"));
    subProduct = text(object, QStringLiteral("subProduct.code"));
    productCode = text(object, QStringLiteral("product.code"));
    currency = text(object, QStringLiteral("currency.name"));
    infoSheetUrl = text(object, QStringLiteral("infoSheetUrl"));
}

QString DepositProductWrapper::description() const
{
    // isEmpty() holds for a null string as well as "", so either gives defaultDescription.
    return name.isEmpty() ? defaultDescription : name;
}
