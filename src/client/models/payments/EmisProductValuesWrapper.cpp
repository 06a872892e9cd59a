#include "client/models/payments/EmisProductValuesWrapper.h"

#include "client/models/payments/EmisValueWrapper.h"

void EmisProductValuesWrapper::parseObject(const QJsonObject &object)
{
    minAmount = text(object, QStringLiteral("minAmount"));
    maxAmount = text(object, QStringLiteral("maxAmount"));
    currency = text(object, QStringLiteral("currency"));
    values = listOrObject<EmisValueWrapper>(object, QStringLiteral("productDetails"));
}
