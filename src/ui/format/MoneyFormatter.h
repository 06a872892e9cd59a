#pragma once

#include "platform/Decimal.h"

#include <QString>

// Writes and reads the numbers of the bank's money texts: "." between groups of three digits (from four integer
// digits on), "," before exactly two decimals, nothing after the last digit. CurrencyFormat::money puts the
// currency and the sign around it.
class MoneyFormatter
{
public:
    enum class Negatives {
        Signed,   // "-1.234,50"
        Unsigned, // "1.234,50": no sign
    };

    explicit MoneyFormatter(Negatives negatives);

    // "-" for NaN: a value that is not a number is never shown as one.
    QString stringFromNumber(const Decimal &value, Decimal::Rounding rounding = Decimal::Rounding::HalfEven) const;
    // Reads a text in this formatter's form back (groups optional, a trailing no-break space allowed); NaN when
    // the whole text is not such an amount or has more significant digits than can be held exactly.
    Decimal numberFromString(const QString &text) const;

private:
    Negatives m_negatives;
};
