#include "client/models/payments/EmisRefillWrapper.h"

void EmisRefillWrapper::parseObject(const QJsonObject &object)
{
    type = text(object, QStringLiteral("type"));
    amount = text(object, QStringLiteral("amount"));
    refillDescription = text(object, QStringLiteral("description"));
    refillCode = text(object, QStringLiteral("code"));
}

QString EmisRefillWrapper::description() const
{
    if (type == u"FIXED")
        return QStringLiteral("%1 - %2").arg(refillDescription, amount);
    return refillDescription;
}
