/*
 * Reads a cheque-book type, entirely as text, through one template shared by both input forms.
 */
#include "client/models/exchange/BankCheckTypeWrapper.h"

void BankCheckTypeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void BankCheckTypeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void BankCheckTypeWrapper::read(const Object &object)
{
    identifier = text(object, QStringLiteral("id"));
    checkType = text(object, QStringLiteral("checkType"));
    checkTypeDescription = text(object, QStringLiteral("checkTypeDescription"));
    currency = text(object, QStringLiteral("currency"));
    // The batch quantity, like the expiry months below, is not converted or range-checked here; a
    // caller that counts with it must do both.
    quantityBatch = text(object, QStringLiteral("quantityBatch"));
    priceCode = text(object, QStringLiteral("priceCode"));
    reducedDescription = text(object, QStringLiteral("reducedDescription"));
    expiryMonths = text(object, QStringLiteral("expiryMonths"));
}
