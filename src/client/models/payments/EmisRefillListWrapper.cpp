/*
 * Reads an entity's refill options with their shared currency and amount limits, using one
 * template for both JSON forms. The options come from "refillDetails", and the limits are kept as
 * text.
 */
#include "client/models/payments/EmisRefillListWrapper.h"

#include "client/models/payments/EmisRefillWrapper.h"

void EmisRefillListWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisRefillListWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisRefillListWrapper::read(const Object &object)
{
    minAmount = text(object, QStringLiteral("minAmount"));
    maxAmount = text(object, QStringLiteral("maxAmount"));
    currency = text(object, QStringLiteral("currency"));
    values = listOrObject<EmisRefillWrapper>(object, QStringLiteral("refillDetails"));
}
