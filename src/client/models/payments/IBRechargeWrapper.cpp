#include "client/models/payments/IBRechargeWrapper.h"

void IBRechargeWrapper::parseObject(const QJsonObject &object)
{
    reference = text(object, QStringLiteral("reference"));
    amount = text(object, QStringLiteral("amount"));
    voucherDescription = text(object, QStringLiteral("description"));
}
