/*
 * Reads an amount and its currency as text, and turns the amount into a number only when one is
 * asked for. Formatting works on the digits of that decimal number.
 */
#include "client/models/accounts/AssetWrapper.h"

#include <QLocale>

AssetWrapper::AssetWrapper(const QString &amount, const QString &currency) : amount(amount), currency(currency) {}

void AssetWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void AssetWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void AssetWrapper::read(const Object &object)
{
    amount = text(object, QStringLiteral("amount"));
    currency = text(object, QStringLiteral("currency"));
}

Decimal AssetWrapper::amountDecimal() const
{
    // The member is mutable so that this const method can fill it; amount must be set before the
    // first call.
    if (!m_amountDecimal)
        m_amountDecimal = Decimal::fromString(amount, Decimal::Locale::EnUS);
    return *m_amountDecimal;
}

QString AssetWrapper::formattedValueWithLocaleIdentifier(const QString &localeIdentifier) const
{
    const Decimal value = amountDecimal();
    if (value.isNaN())
        return QStringLiteral("-");
    // The exact digits of the rounded amount, with the locale's separators put in; never through double.
    const Decimal rounded = value.rounded(2, Decimal::Rounding::HalfEven);
    const QString digits = rounded.abs().toString();
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    // Padding gives two decimals whatever toString() leaves: "5" becomes "50", and a whole number
    // gets "00".
    const QString fraction = (point < 0 ? QString() : digits.mid(point + 1)).leftJustified(2, u'0');

    const QLocale locale(localeIdentifier);
    const QString group = locale.groupSeparator();
    // Working from the right keeps the remaining positions valid: "1234567" is split at 4, then at
    // 1, into 1, 234 and 567. Three digits or fewer get no separator.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, group);
    return (rounded.isNegative() ? locale.negativeSign() : QString()) + whole + locale.decimalPoint() + fraction;
}

QString AssetWrapper::formattedValue() const
{
    return formattedValueWithLocaleIdentifier(QStringLiteral("pt_PT"));
}

QString AssetWrapper::description() const
{
    return QStringLiteral("%1 %2").arg(formattedValue(), currency);
}
