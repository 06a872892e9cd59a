#include "platform/Decimal.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using u128 = unsigned __int128;

// The text form has no exponent, so values stay where a text of sane length can show them: every digit lies
// between 10^-exponentLimit and 10^exponentLimit. Anything outside is NaN.
constexpr long long exponentLimit = 6144;

// An unsigned 256-bit integer: room for the exact product of two coefficients.
struct Wide
{
    std::array<uint64_t, 4> limbs{}; // least significant first
};

constexpr Wide widen(u128 value)
{
    return Wide{{uint64_t(value), uint64_t(value >> 64), 0, 0}};
}

constexpr u128 narrow(const Wide &w)
{
    return u128(w.limbs[1]) << 64 | w.limbs[0];
}

// The low 256 bits of a * m.
constexpr Wide multiply(const Wide &a, u128 m)
{
    const uint64_t parts[2] = {uint64_t(m), uint64_t(m >> 64)};
    Wide product;
    for (int j = 0; j < 2; ++j) {
        uint64_t carry = 0;
        for (int i = 0; i + j < 4; ++i) {
            const u128 t = u128(a.limbs[i]) * parts[j] + product.limbs[i + j] + carry;
            product.limbs[i + j] = uint64_t(t);
            carry = uint64_t(t >> 64);
        }
    }
    return product;
}

Wide add(const Wide &a, const Wide &b)
{
    Wide sum;
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = u128(a.limbs[i]) + b.limbs[i] + carry;
        sum.limbs[i] = uint64_t(t);
        carry = uint64_t(t >> 64);
    }
    return sum;
}

// a - b, for a >= b.
Wide subtract(const Wide &a, const Wide &b)
{
    Wide difference;
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 t = u128(a.limbs[i]) - b.limbs[i] - borrow;
        difference.limbs[i] = uint64_t(t);
        borrow = uint64_t(t >> 64) & 1;
    }
    return difference;
}

bool less(const Wide &a, const Wide &b)
{
    for (int i = 3; i >= 0; --i) {
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i];
    }
    return false;
}

constexpr auto powersOfTen = [] {
    std::array<Wide, 78> powers{}; // 10^77 is the largest below 2^256
    powers[0] = widen(1);
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = multiply(powers[i - 1], 10);
    return powers;
}();

constexpr u128 pow10(long long n) // n <= maxDigits
{
    return narrow(powersOfTen[size_t(n)]);
}

int digitCount(const Wide &w)
{
    int count = 1;
    while (count < int(powersOfTen.size()) && !less(w, powersOfTen[size_t(count)]))
        ++count;
    return count;
}

int digitCount(u128 value)
{
    return digitCount(widen(value));
}

Wide scaled(Wide w, long long digits)
{
    for (; digits > 0; digits -= Decimal::maxDigits)
        w = multiply(w, pow10(std::min<long long>(digits, Decimal::maxDigits)));
    return w;
}

// Divides n by d (0 < d < 2^127, so the remainder never overflows when shifted) and returns the remainder.
u128 divideInPlace(Wide &n, u128 d)
{
    if (n.limbs[2] == 0 && n.limbs[3] == 0) { // fits the native 128-bit division
        const u128 v = narrow(n);
        n = widen(v / d);
        return v % d;
    }
    int top = 3;
    while (top > 0 && n.limbs[size_t(top)] == 0)
        --top;
    Wide quotient;
    u128 remainder = 0;
    for (int bit = top * 64 + 63; bit >= 0; --bit) {
        remainder = remainder << 1 | (n.limbs[size_t(bit / 64)] >> (bit % 64) & 1);
        if (remainder >= d) {
            remainder -= d;
            quotient.limbs[size_t(bit / 64)] |= uint64_t(1) << (bit % 64);
        }
    }
    n = quotient;
    return remainder;
}

// digit: the first digit cut off; sticky: whether anything nonzero was cut off below it.
bool roundsUp(int digit, bool sticky, bool odd, Decimal::Rounding rounding)
{
    switch (rounding) {
    case Decimal::Rounding::HalfEven:
        return digit > 5 || (digit == 5 && (sticky || odd));
    case Decimal::Rounding::HalfUp:
        return digit >= 5;
    case Decimal::Rounding::Down:
        break;
    }
    return false;
}

// Cuts the last `count` (> 0) digits off c and rounds on them and on `sticky`, a nonzero part already cut off
// below c. `inexact`, when given, learns whether anything nonzero was cut off.
Wide dropDigits(Wide c, long long count, bool sticky, Decimal::Rounding rounding, bool *inexact = nullptr)
{
    int digit = 0;
    if (count > static_cast<long long>(powersOfTen.size())) { // more digits than c has
        sticky = sticky || less(Wide(), c);
        c = Wide();
    } else {
        for (long long left = count - 1; left > 0; left -= Decimal::maxDigits) {
            if (divideInPlace(c, pow10(std::min<long long>(left, Decimal::maxDigits))) != 0)
                sticky = true;
        }
        digit = int(divideInPlace(c, 10));
    }
    if (inexact)
        *inexact = digit != 0 || sticky;
    if (roundsUp(digit, sticky, c.limbs[0] & 1, rounding))
        c = add(c, widen(1));
    return c;
}

// c * 10^exponent rounded to at most maxDigits digits. A sticky part (nonzero, below c) needs c to have more
// than maxDigits digits, so that the rounding digit is one of them.
std::pair<u128, long long> fit(Wide c, long long exponent, bool sticky, Decimal::Rounding rounding,
                               bool *inexact = nullptr)
{
    const int excess = digitCount(c) - Decimal::maxDigits;
    if (excess > 0) {
        c = dropDigits(c, excess, sticky, rounding, inexact);
        exponent += excess;
    }
    return {narrow(c), exponent}; // 99...9 rounded up to 10^maxDigits still fits
}

QString digitsOf(u128 value)
{
    char buffer[40];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    while (value > UINT64_MAX) {
        *--p = char('0' + int(value % 10));
        value /= 10;
    }
    uint64_t small = uint64_t(value);
    do {
        *--p = char('0' + int(small % 10));
        small /= 10;
    } while (small != 0);
    return QString::fromLatin1(p, end - p);
}

} // namespace

Decimal::Decimal() = default;

Decimal::Decimal(long long value)
{
    *this = normalized(value < 0, value < 0 ? u128(0) - u128(value) : u128(value), 0);
}

Decimal Decimal::nan()
{
    Decimal result;
    result.m_nan = true;
    return result;
}

Decimal Decimal::normalized(bool negative, unsigned __int128 coefficient, long long exponent)
{
    if (coefficient == 0)
        return Decimal();
    while (coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    if (exponent < -exponentLimit || exponent + digitCount(coefficient) - 1 > exponentLimit)
        return nan();
    Decimal result;
    result.m_negative = negative;
    result.m_coefficient = coefficient;
    result.m_exponent = int(exponent);
    return result;
}

Decimal Decimal::fromString(QStringView text, Locale locale)
{
    return parse(text, locale, Reading::Lenient);
}

Decimal Decimal::exactFromString(QStringView text, Locale locale)
{
    return parse(text, locale, Reading::Exact);
}

Decimal Decimal::strictFromString(QStringView text, Locale locale)
{
    return parse(text, locale, Reading::Strict);
}

Decimal Decimal::parse(QStringView text, Locale locale, Reading reading)
{
    const bool strict = reading == Reading::Strict;
    const bool exact = reading != Reading::Lenient;
    const QChar separator = locale == Locale::DeDE ? u',' : u'.';
    const auto isDigit = [text](qsizetype i) {
        return i >= 0 && i < text.size() && text[i] >= u'0' && text[i] <= u'9';
    };
    qsizetype i = 0;
    while (!strict && i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    u128 coefficient = 0;
    int kept = 0; // significant digits in the coefficient
    long long exponent = 0;
    int firstDropped = -1; // the first significant digit beyond maxDigits
    bool sticky = false;   // a nonzero digit after that one
    bool fraction = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        if (isDigit(i)) {
            const int digit = text[i].unicode() - u'0';
            anyDigit = true;
            if (kept < maxDigits) {
                if (kept > 0 || digit != 0) {
                    coefficient = coefficient * 10 + unsigned(digit);
                    ++kept;
                }
                if (fraction)
                    --exponent;
            } else {
                if (firstDropped < 0)
                    firstDropped = digit;
                else if (digit != 0)
                    sticky = true;
                if (!fraction)
                    ++exponent;
            }
        } else if (text[i] == separator && !fraction) {
            fraction = true;
        } else if (strict
                   || !(locale == Locale::DeDE && !fraction && text[i] == u'.' && isDigit(i - 1) && isDigit(i + 1))) {
            break;
        }
    }
    if (!anyDigit || (exact && (firstDropped > 0 || sticky)) || (strict && i < text.size()))
        return nan();
    if (firstDropped >= 0 && roundsUp(firstDropped, sticky, coefficient & 1, Rounding::HalfEven))
        ++coefficient; // at most 10^maxDigits, which normalizing brings back to one digit
    return normalized(negative, coefficient, exponent);
}

bool Decimal::isNaN() const
{
    return m_nan;
}

bool Decimal::isZero() const
{
    return !m_nan && m_coefficient == 0;
}

bool Decimal::isNegative() const
{
    return m_negative;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    return sum(other, false);
}

Decimal Decimal::exactSum(const Decimal &other) const
{
    return sum(other, true);
}

Decimal Decimal::sum(const Decimal &other, bool exact) const
{
    if (m_nan || other.m_nan)
        return nan();
    if (isZero())
        return other;
    if (other.isZero())
        return *this;
    // Align the operands on the smaller exponent, but scale the one with the larger exponent up to no more than
    // maxDigits + 2 digits: what the other has below that can only decide the rounding, so it is cut off and
    // kept as a sticky part.
    const Decimal &high = m_exponent >= other.m_exponent ? *this : other;
    const Decimal &low = &high == this ? other : *this;
    const long long gap = (long long)high.m_exponent - low.m_exponent;
    const long long shift = std::min<long long>(gap, maxDigits + 2 - digitCount(high.m_coefficient));
    const long long cut = gap - shift;
    const Wide a = scaled(widen(high.m_coefficient), shift);
    u128 b = low.m_coefficient;
    bool sticky = false;
    if (cut > maxDigits) {
        sticky = true;
        b = 0;
    } else if (cut > 0) {
        sticky = b % pow10(cut) != 0;
        b /= pow10(cut);
    }

    Wide total;
    bool negative = high.m_negative;
    if (high.m_negative == low.m_negative) {
        total = add(a, widen(b));
    } else if (less(a, widen(b))) { // only when nothing was cut off
        total = subtract(widen(b), a);
        negative = low.m_negative;
    } else {
        // a - (b + f) with 0 < f < 1 is (a - b - 1) + (1 - f).
        total = subtract(subtract(a, widen(b)), widen(sticky ? 1 : 0));
    }
    bool inexact = false;
    const auto [coefficient, exponent] = fit(total, high.m_exponent - shift, sticky, Rounding::HalfEven, &inexact);
    if (exact && inexact)
        return nan();
    return normalized(negative, coefficient, exponent);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + -other;
}

Decimal Decimal::operator*(const Decimal &other) const
{
    return multiply(other, Rounding::HalfEven);
}

Decimal Decimal::multiply(const Decimal &other, Rounding rounding) const
{
    if (m_nan || other.m_nan)
        return nan();
    const auto [coefficient, exponent] = fit(::multiply(widen(m_coefficient), other.m_coefficient),
                                             (long long)m_exponent + other.m_exponent, false, rounding);
    return normalized(m_negative != other.m_negative, coefficient, exponent);
}

Decimal Decimal::operator-() const
{
    Decimal result = *this;
    if (!m_nan && !isZero())
        result.m_negative = !m_negative;
    return result;
}

Decimal Decimal::divide(const Decimal &divisor, Rounding rounding) const
{
    if (m_nan || divisor.m_nan || divisor.isZero())
        return nan();
    if (isZero())
        return Decimal();
    // Scale the dividend so that the quotient has more than maxDigits digits; the remainder is the sticky part.
    const long long scale = digitCount(divisor.m_coefficient) - digitCount(m_coefficient) + maxDigits + 1;
    Wide quotient = scaled(widen(m_coefficient), scale);
    const bool sticky = divideInPlace(quotient, divisor.m_coefficient) != 0;
    const auto [coefficient, exponent] =
        fit(quotient, (long long)m_exponent - divisor.m_exponent - scale, sticky, rounding);
    return normalized(m_negative != divisor.m_negative, coefficient, exponent);
}

Decimal Decimal::abs() const
{
    Decimal result = *this;
    result.m_negative = false;
    return result;
}

Decimal Decimal::rounded(int decimals, Rounding rounding) const
{
    const long long exponent = -(long long)decimals;
    if (m_nan || m_exponent >= exponent)
        return *this;
    const Wide c = dropDigits(widen(m_coefficient), exponent - m_exponent, false, rounding);
    return normalized(m_negative, narrow(c), exponent);
}

bool Decimal::operator==(const Decimal &other) const
{
    return (*this <=> other) == 0;
}

std::partial_ordering Decimal::operator<=>(const Decimal &other) const
{
    if (m_nan || other.m_nan)
        return std::partial_ordering::unordered;
    if (m_negative != other.m_negative)
        return m_negative ? std::partial_ordering::less : std::partial_ordering::greater;
    u128 a = m_coefficient;
    u128 b = other.m_coefficient;
    std::strong_ordering magnitude = (a != 0) <=> (b != 0);
    if (a != 0 && b != 0) {
        // Normalized values with their leading digit at the same place differ in exponent by less than maxDigits.
        const long long leadA = m_exponent + digitCount(a);
        const long long leadB = other.m_exponent + digitCount(b);
        if (leadA != leadB) {
            magnitude = leadA <=> leadB;
        } else {
            if (m_exponent > other.m_exponent)
                a *= pow10(m_exponent - other.m_exponent);
            else
                b *= pow10(other.m_exponent - m_exponent);
            magnitude = a <=> b;
        }
    }
    return m_negative ? 0 <=> magnitude : magnitude;
}

QString Decimal::toString() const
{
    if (m_nan)
        return QStringLiteral("NaN");
    QString text = digitsOf(m_coefficient);
    if (m_exponent >= 0) {
        text.append(QString(m_exponent, u'0'));
    } else {
        const qsizetype point = text.size() + m_exponent;
        if (point > 0)
            text.insert(point, u'.');
        else
            text = QStringLiteral("0.") + QString(-point, u'0') + text;
    }
    if (m_negative)
        text.prepend(u'-');
    return text;
}
