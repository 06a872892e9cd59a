#pragma once

#include <QString>

#include <optional>

class Decimal;

// The money texts of every screen, the account-number mask and right-to-left amount entry.
// A service amount is read up to the first character that cannot continue it; one with no leading number, or
// with more significant digits than can be held exactly, shows as "-".
namespace CurrencyFormat {

// How a money text writes the amount's sign.
enum class Sign {
    None,      // "1.234,50" for either sign: the screen shows the direction some other way
    Negative,  // "-1.234,50" for a negative amount, "1.234,50" otherwise
    Direction, // "- 1.234,50" for a negative amount, "+ 1.234,50" for a positive one, "0,00" for zero
};

// The one money text: the amount ("." groups, "," and two decimals), then a no-break space and the currency
// when one is given; "-" alone for an amount that is not a number.
QString money(const Decimal &amount, const QString &currency = QString(), Sign sign = Sign::Negative);
// Whether the amount shows as 0,00 (zero, or an amount that rounds to it): it moved nothing, so it reads as neither
// money in nor money out (no sign, no colour, no arrow). False for an amount that is not a number.
bool showsZero(const Decimal &amount);

// The money text of a text read as a number in the locale ("en_US": "." decimals; a locale with "," decimals:
// "," decimals and "." groups), without sign.
QString formatAsCurrencyWithLocaleWithId(const QString &text, const QString &localeId);
// The same, with the sign of a negative amount.
QString formatAsSignedCurrencyWithLocaleWithId(const QString &text, const QString &localeId);
// The money texts of service amounts ("-1234.5"): without sign, or with the sign of a negative amount.
QString formatAsCurrency(const QString &text);
QString formatAsSignedCurrency(const QString &text);
// The same with the currency: "10,00\u00A0MZN".
QString formatAsCurrencyWithCurrency(const QString &text, const QString &currency);
QString formatAsSignedWithCurrency(const QString &text, const QString &currency);

// The source poured into the mask: each "#" takes the next digit (or hex digit) of the source, skipping other
// characters; any other mask character is written as it stands and consumes an equal source character.
// Stops at a "#" when the source runs out.
QString filteredNumberString(const QString &source, const QString &filter, bool isHex);
// Exactly 14 characters as "######### ## ###"; any other text, or one with digits of another script, unchanged.
QString formatAsAccountNumber(const QString &text);

// A two-decimal amount field after one edit of its text: the characters from start, length of them, replaced by
// the replacement (empty for a deletion). Digits typed at the caret enter at the right end; typed over a selection
// they replace it; a deletion removes the digits it covers (a separator alone takes the digit before it along), and
// one that leaves no digit or only zeros empties the field. A pasted amount is the amount as written ("1.000,50",
// "1000,50", "1.000.000", "50.5" and "1000" alike: never cents), and a paste that cannot be read without a guess
// (a sign, three decimals, a lone "." before three digits, letters) leaves the text as it was; a single character
// is a key. A key that is no digit, or an amount that could not be held exactly, leaves the text as it was too.
QString currencyStringByReplacingCharactersInRange(const QString &text, int start, int length,
                                                   const QString &withString);
// An amount as the customer writes one ("1.000,50", "1000,50", "1.000.000"; at most two decimals), or nothing.
std::optional<Decimal> typedAmount(const QString &text);

} // namespace CurrencyFormat
