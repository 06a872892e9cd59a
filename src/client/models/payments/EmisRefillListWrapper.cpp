#include "client/models/payments/EmisRefillListWrapper.h"

#include "client/models/payments/EmisRefillWrapper.h"

void EmisRefillListWrapper::parseObject(const QJsonObject &object)
{
    minAmount = text(object, QStringLiteral("minAmount"));
    maxAmount = text(object, QStringLiteral("maxAmount"));
    currency = text(object, QStringLiteral("currency"));
    values = listOrObject<EmisRefillWrapper>(object, QStringLiteral("refillDetails"));
}
