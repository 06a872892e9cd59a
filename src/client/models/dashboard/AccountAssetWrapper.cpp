/*
 * Reads one account's entry of the position, with its original and converted amounts as nested
 * assets, and derives a number and a short label from it.
 */
#include "client/models/dashboard/AccountAssetWrapper.h"

#include "client/models/accounts/AssetWrapper.h"

void AccountAssetWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AccountAssetWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AccountAssetWrapper::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    accountNumber = text(object, QStringLiteral("accountNumber"));
    accountType = text(object, QStringLiteral("accountType"));
    original = parse<AssetWrapper>(object.value(QStringLiteral("original")));
    converted = parse<AssetWrapper>(object.value(QStringLiteral("converted")));
    accountDescription = text(object, QStringLiteral("description"));
    errorCode = text(object, QStringLiteral("errorCode"));
    errorMessage = text(object, QStringLiteral("errorCodeMessage"));
}

double AccountAssetWrapper::value() const
{
    if (!converted)
        return 0.0;
    const Decimal amount = converted->amountDecimal();
    // NaN is turned into zero here, so a caller cannot tell an unreadable amount from a real zero.
    return amount.isNaN() ? 0.0 : amount.toString().toDouble();
}

QString AccountAssetWrapper::labelText() const
{
    // The limit of 10 leaves at least two characters after the star: "1234567890" gives "*90",
    // while the nine characters of "123456789" stay whole.
    if (accountNumber.size() < 10)
        return accountNumber;
    return u'*' + accountNumber.mid(8);
}
