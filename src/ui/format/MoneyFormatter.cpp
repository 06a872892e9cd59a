#include "ui/format/MoneyFormatter.h"

#include <QRegularExpression>
#include <QVarLengthArray>

MoneyFormatter::MoneyFormatter(Negatives negatives) : m_negatives(negatives) {}

QString MoneyFormatter::stringFromNumber(const Decimal &value, Decimal::Rounding rounding) const
{
    if (value.isNaN())
        return QStringLiteral("-");
    const Decimal amount = value.rounded(2, rounding);
    const bool negative = amount.isNegative(); // an amount that rounds to zero has no sign
    // Plain text such as "-1234.5": the digits before and after the point.
    const QString plain = amount.toString();
    const QChar *digits = plain.constData();
    const qsizetype begin = plain.startsWith(u'-') ? 1 : 0;
    qsizetype point = plain.indexOf(u'.', begin);
    if (point < 0)
        point = plain.size();
    const qsizetype integerDigits = point - begin;

    // Written into one buffer and copied once: appending character by character costs more than the rest.
    QVarLengthArray<QChar, 64> text;
    if (negative && m_negatives == Negatives::Signed)
        text.append(u'-');
    for (qsizetype i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0)
            text.append(u'.');
        text.append(digits[begin + i]);
    }
    text.append(u',');
    for (qsizetype i = point + 1; i < point + 3; ++i)
        text.append(i < plain.size() ? digits[i] : QChar(u'0'));
    return QString(text.constData(), text.size());
}

Decimal MoneyFormatter::numberFromString(const QString &text) const
{
    // Checked whole, since the decimal reader stops quietly at the first character it cannot use.
    thread_local const QRegularExpression signedForm(
        QRegularExpression::anchoredPattern(uR"(-?(\d{1,3}(\.\d{3})*|\d+)(,\d+)?\x{00A0}?)"));
    thread_local const QRegularExpression unsignedForm(
        QRegularExpression::anchoredPattern(uR"((\d{1,3}(\.\d{3})*|\d+)(,\d+)?\x{00A0}?)"));
    const QRegularExpression &form = m_negatives == Negatives::Signed ? signedForm : unsignedForm;
    if (!form.match(text).hasMatch())
        return Decimal::nan();
    return Decimal::exactFromString(text, Decimal::Locale::DeDE);
}
