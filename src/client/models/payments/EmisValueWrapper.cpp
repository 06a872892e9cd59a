/*
 * Reads one selectable value as four text fields, through a template shared by both JSON forms.
 * The label comes from amountDescription, not from the raw amount.
 */
#include "client/models/payments/EmisValueWrapper.h"

void EmisValueWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisValueWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisValueWrapper::read(const Object &object)
{
    type = text(object, QStringLiteral("type"));
    amount = text(object, QStringLiteral("amount"));
    amountDescription = text(object, QStringLiteral("amountDescription"));
    valueCode = text(object, QStringLiteral("code"));
}
