#include "ui/format/CurrencyFormat.h"

#include "platform/Decimal.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

using NumberFormatterNorvik::NVNumberFormatterForCurrentThread;
using NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread;

namespace {

// How a locale writes decimals: "," (with "." groups) or ".".
Decimal::Locale decimalLocale(const QString &localeId)
{
    return QLocale(localeId).decimalPoint() == u"," ? Decimal::Locale::DeDE : Decimal::Locale::EnUS;
}

// A typed amount as shown in its field, groups dropped.
Decimal readField(const QString &text)
{
    return Decimal::exactFromString(QString(text).remove(u'.'), Decimal::Locale::DeDE);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A pasted "1.234,56" is the number its digits make, whatever separators it carries.
QString digitsOf(const QString &text)
{
    QString digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
    return digits;
}

// Pasted, a run of digits is an amount in units ("1000" is 1.000,00); a grouped or decimal one is as written.
std::optional<Decimal> pastedAmount(const QString &text)
{
    static const QRegularExpression units(QStringLiteral("^[0-9]{2,}$"));
    const QString trimmed = text.trimmed();
    if (units.match(trimmed).hasMatch())
        return Decimal::exactFromString(trimmed);
    // Decimals after a lone ".": one or two of them cannot be a group of thousands ("50.5" is 50,50).
    static const QRegularExpression pointDecimals(QStringLiteral("^[0-9]+\\.[0-9]{1,2}$"));
    if (pointDecimals.match(trimmed).hasMatch())
        return Decimal::exactFromString(trimmed);
    return CurrencyFormat::typedAmount(text);
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

namespace CurrencyFormat {

QString money(const Decimal &amount, const QString &currency, Sign sign)
{
    if (amount.isNaN())
        return QStringLiteral("-");
    QString text;
    if (sign == Sign::Negative) {
        text = NVNumberFormatterForCurrentThread().stringFromNumber(amount);
    } else {
        // The sign is read from the amount as shown: one that rounds to zero has none.
        text = NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(amount);
        if (sign == Sign::Direction && !showsZero(amount))
            text.prepend(amount.isNegative() ? u"- " : u"+ ");
    }
    if (!currency.isEmpty())
        text += u'\u00A0' + currency;
    return text;
}

bool showsZero(const Decimal &amount)
{
    return amount.rounded(2, Decimal::Rounding::HalfEven).isZero();
}

QString formatAsCurrencyWithLocaleWithId(const QString &text, const QString &localeId)
{
    return money(Decimal::exactFromString(text, decimalLocale(localeId)), QString(), Sign::None);
}

QString formatAsSignedCurrencyWithLocaleWithId(const QString &text, const QString &localeId)
{
    return money(Decimal::exactFromString(text, decimalLocale(localeId)));
}

// Service amounts are "en_US" text.
QString formatAsCurrency(const QString &text)
{
    return money(Decimal::exactFromString(text), QString(), Sign::None);
}

QString formatAsSignedCurrency(const QString &text)
{
    return money(Decimal::exactFromString(text));
}

QString formatAsCurrencyWithCurrency(const QString &text, const QString &currency)
{
    return money(Decimal::exactFromString(text), currency, Sign::None);
}

QString formatAsSignedWithCurrency(const QString &text, const QString &currency)
{
    return money(Decimal::exactFromString(text), currency);
}

QString filteredNumberString(const QString &source, const QString &filter, bool isHex)
{
    QString result;
    qsizetype j = 0;
    for (qsizetype i = 0; i < filter.size();) {
        const QChar m = filter.at(i);
        const bool hasSource = j < source.size();
        if (m != u'#') {
            result.append(m);
            if (hasSource && source.at(j) == m)
                ++j;
            ++i;
        } else if (!hasSource) {
            break;
        } else if (isDigit(source.at(j)) || (isHex && isHexDigit(source.at(j)))) {
            result.append(source.at(j++));
            ++i;
        } else {
            ++j;
        }
    }
    return result;
}

QString formatAsAccountNumber(const QString &text)
{
    // Digits of other scripts cannot be grouped by the filter, which would drop them all.
    const bool otherDigits =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && !isDigit(c); });
    if (text.size() != 14 || otherDigits)
        return text;
    return filteredNumberString(text, QStringLiteral("######### ## ###"), false);
}

QString currencyStringByReplacingCharactersInRange(const QString &text, int start, int length,
                                                   const QString &withString)
{
    start = qBound(0, start, int(text.size()));
    length = qBound(0, length, int(text.size()) - start);
    QString digits;
    if (withString.isEmpty()) {
        // A separator alone is deleted with the digit before it.
        if (digitsOf(text.mid(start, length)).isEmpty()) {
            int before = start - 1;
            while (before >= 0 && !isDigit(text.at(before)))
                --before;
            if (before < 0)
                return text;
            length += start - before;
            start = before;
        }
        digits = digitsOf(QString(text).remove(start, length));
        // Deleting down to zero shows the field's hint again, not a "0,00" the customer did not type.
        if (digits.isEmpty() || Decimal::exactFromString(digits).isZero())
            return QString();
    } else if (withString.size() > 1) {
        // A paste is the amount as written, or refused when reading it would take a guess.
        const std::optional<Decimal> pasted = pastedAmount(withString);
        if (!pasted || pasted->isNaN())
            return text;
        return NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(*pasted);
    } else {
        if (!isDigit(withString.front()))
            return text;
        // Typed at the caret, a digit enters at the right; typed over a selection, it takes its place.
        digits = length == 0 ? digitsOf(text) + withString : digitsOf(QString(text).replace(start, length, withString));
    }
    // An amount that cannot be held exactly is refused rather than rounded.
    const Decimal amount = Decimal::exactFromString(digits).divide(100);
    if (amount.isNaN())
        return text;
    return NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(amount);
}

std::optional<Decimal> typedAmount(const QString &text)
{
    // Decimals after ",", with or without groups of three after "."; groups alone only when there are two or more,
    // since a lone "." before three digits may as well be a decimal point ("1.500"). A run of digits alone is typed
    // keys, not an amount.
    static const QRegularExpression written(
        QStringLiteral("^(?:[0-9]{1,3}(?:\\.[0-9]{3})+,[0-9]{1,2}|[0-9]{1,3}(?:\\.[0-9]{3}){2,}|[0-9]+,[0-9]{1,2})$"));
    const QString trimmed = text.trimmed();
    if (!written.match(trimmed).hasMatch())
        return std::nullopt;
    const Decimal amount = readField(trimmed);
    if (amount.isNaN())
        return std::nullopt;
    return amount;
}

} // namespace CurrencyFormat
