#include "client/models/payments/MinFinPaymentDetailsWrapper.h"

void MinFinPaymentDetailsWrapper::parseObject(const QJsonObject &object)
{
    fiscalNumber = text(object, QStringLiteral("fiscalNumber"));
    dliNumber = text(object, QStringLiteral("dliNumber"));
    amount = text(object, QStringLiteral("amount"));
    name = text(object, QStringLiteral("name"));
}
