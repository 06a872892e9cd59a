#include "client/models/payments/EmisValueWrapper.h"

void EmisValueWrapper::parseObject(const QJsonObject &object)
{
    type = text(object, QStringLiteral("type"));
    amount = text(object, QStringLiteral("amount"));
    amountDescription = text(object, QStringLiteral("amountDescription"));
    valueCode = text(object, QStringLiteral("code"));
}
