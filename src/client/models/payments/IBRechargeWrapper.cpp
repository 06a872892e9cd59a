/*
 * Reads one recharge voucher through a template shared by both JSON forms. The key "description"
 * is stored as voucherDescription, which description() returns.
 */
#include "client/models/payments/IBRechargeWrapper.h"

void IBRechargeWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void IBRechargeWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void IBRechargeWrapper::read(const Object &object)
{
    reference = text(object, QStringLiteral("reference"));
    amount = text(object, QStringLiteral("amount"));
    voucherDescription = text(object, QStringLiteral("description"));
}
