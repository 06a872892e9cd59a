#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// An exact decimal number: sign, a coefficient of up to 38 significant digits and a base-10 exponent, or NaN.
// Amounts never pass through double, from the wire to the screen and back.
class Decimal
{
public:
    enum class Rounding { HalfEven, HalfUp, Down }; // HalfUp: ties away from zero; Down: toward zero
    enum class Locale { EnUS, DeDE };               // "." decimal separator; "," with "." grouping dropped

    static constexpr int maxDigits = 38;

    Decimal(); // zero
    Decimal(long long value);
    static Decimal nan();

    // The longest leading number of the text (optional sign, digits, separator, digits); no leading number: NaN.
    static Decimal fromString(QStringView text, Locale locale = Locale::EnUS);
    // The same, but NaN when the number has more significant digits than a Decimal holds: an amount that would
    // otherwise be rounded.
    static Decimal exactFromString(QStringView text, Locale locale = Locale::EnUS);
    // An amount a request sends: the whole text is one number (optional sign, digits, at most one separator, no
    // spaces or grouping) held without rounding; anything else is NaN ("100abc", "1e30", "1,000").
    static Decimal strictFromString(QStringView text, Locale locale = Locale::EnUS);

    bool isNaN() const;
    bool isZero() const;
    bool isNegative() const; // false for zero and NaN

    Decimal operator+(const Decimal &other) const;
    // The sum, or NaN when it cannot be held without rounding.
    Decimal exactSum(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    // The product rounded half-even to 38 significant digits.
    Decimal operator*(const Decimal &other) const;
    // The product to 38 significant digits, rounded as asked.
    Decimal multiply(const Decimal &other, Rounding rounding) const;
    Decimal operator-() const;
    // Quotient to 38 significant digits; division by zero gives NaN.
    Decimal divide(const Decimal &divisor, Rounding rounding = Rounding::HalfEven) const;
    Decimal abs() const;
    Decimal rounded(int decimals, Rounding rounding) const;

    // NaN is unordered (every comparison with it is false, and NaN != NaN).
    bool operator==(const Decimal &other) const;
    std::partial_ordering operator<=>(const Decimal &other) const;

    // Plain text: "-1234.5", no exponent, no trailing zeros; "NaN" for NaN.
    QString toString() const;

private:
    enum class Reading { Lenient, Exact, Strict };
    static Decimal parse(QStringView text, Locale locale, Reading reading);
    Decimal sum(const Decimal &other, bool exact) const;
    // The value with trailing zeros moved into the exponent; zero is never negative; NaN when out of range.
    static Decimal normalized(bool negative, unsigned __int128 coefficient, long long exponent);

    // value = (negative ? -1 : 1) * coefficient * 10^exponent
    unsigned __int128 m_coefficient = 0;
    int m_exponent = 0;
    bool m_negative = false;
    bool m_nan = false;
};
