/*
 * Reads a product's amount limits, currency and selectable values, using one template for both
 * JSON forms. The limits stay as text, so any comparison with an entered amount needs a conversion
 * first.
 */
#include "client/models/payments/EmisProductValuesWrapper.h"

#include "client/models/payments/EmisValueWrapper.h"

void EmisProductValuesWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisProductValuesWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisProductValuesWrapper::read(const Object &object)
{
    minAmount = text(object, QStringLiteral("minAmount"));
    maxAmount = text(object, QStringLiteral("maxAmount"));
    currency = text(object, QStringLiteral("currency"));
    values = listOrObject<EmisValueWrapper>(object, QStringLiteral("productDetails"));
}
