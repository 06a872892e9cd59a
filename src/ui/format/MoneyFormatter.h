#pragma once

#include "platform/Decimal.h"

#include <QString>

// Writes and reads the bank's money texts: "." between groups of three digits (from four integer digits on),
// "," before exactly two decimals, no currency symbol. A non-negative amount ends in one no-break space
// (U+00A0), where a currency symbol would follow; a negative one is written by sign mode.
class MoneyFormatter
{
public:
    enum class Negatives {
        Signed,   // "-1.234,50" and the no-break space
        Unsigned, // "1.234,50": no sign and no trailing space
    };

    explicit MoneyFormatter(Negatives negatives);

    // "-" for NaN: a value that is not a number is never shown as one.
    QString stringFromNumber(const Decimal &value, Decimal::Rounding rounding = Decimal::Rounding::HalfEven) const;
    // Reads a text in this formatter's form back (groups optional, trailing no-break space optional); NaN when
    // the whole text is not such an amount or has more significant digits than can be held exactly.
    Decimal numberFromString(const QString &text) const;

private:
    Negatives m_negatives;
};
