/*
 * Reads one refill option and builds its label from the parsed type.
 */
#include "client/models/payments/EmisRefillWrapper.h"

void EmisRefillWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisRefillWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisRefillWrapper::read(const Object &object)
{
    type = text(object, QStringLiteral("type"));
    amount = text(object, QStringLiteral("amount"));
    refillDescription = text(object, QStringLiteral("description"));
    refillCode = text(object, QStringLiteral("code"));
}

QString EmisRefillWrapper::description() const
{
    // The match is exact and case-sensitive. For FIXED, "Gold" and "500" give "Gold - 500"; with
    // another type the label is "Gold".
    if (type == u"FIXED")
        return QStringLiteral("%1 - %2").arg(refillDescription, amount);
    return refillDescription;
}
