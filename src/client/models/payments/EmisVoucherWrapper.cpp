/*
 * Reads one voucher option as text and joins two of its descriptions into a label.
 */
#include "client/models/payments/EmisVoucherWrapper.h"

void EmisVoucherWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void EmisVoucherWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void EmisVoucherWrapper::read(const Object &object)
{
    amount = text(object, QStringLiteral("amount"));
    amountInUnits = text(object, QStringLiteral("amountInUnits"));
    amountInUnitsDescription = text(object, QStringLiteral("amountInUnitsDescription"));
    amountDescription = text(object, QStringLiteral("amountDescription"));
    voucherCode = text(object, QStringLiteral("code"));
}

QString EmisVoucherWrapper::description() const
{
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the first text
    // stays literal. An empty part still leaves the " - " separator.
    return QStringLiteral("%1 - %2").arg(amountInUnitsDescription, amountDescription);
}
