/*
 * Reads a payment document's two numbers, amount and name through one template for both JSON
 * forms. Everything stays text, which preserves leading zeros in the numbers.
 */
#include "client/models/payments/MinFinPaymentDetailsWrapper.h"

void MinFinPaymentDetailsWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void MinFinPaymentDetailsWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void MinFinPaymentDetailsWrapper::read(const Object &object)
{
    fiscalNumber = text(object, QStringLiteral("fiscalNumber"));
    dliNumber = text(object, QStringLiteral("dliNumber"));
    amount = text(object, QStringLiteral("amount"));
    name = text(object, QStringLiteral("name"));
}
