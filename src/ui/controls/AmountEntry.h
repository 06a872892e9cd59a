#pragma once

#include <QString>

#include <optional>

class Decimal;
class QLineEdit;

// How the customer types an amount into a form (the transfer form, the payment parameters). Digits alone enter
// from the right as cents ("1", "2", "3" show 0,01, 0,12, 1,23). A typed comma makes the digits so far the units and
// the next ones the decimals: "1234,5" shows "1.234,5" and is 1.234,50, and shows "1.234,50" once the customer
// leaves the field; a second comma or a third decimal is refused, and deleting the comma gives the digits back to
// the cents. Where the field shows an amount with its decimals (one the screen set, pasted, or left by the customer),
// a comma goes to the decimals and keeps the amount; where those decimals are zeros ("1.000,00", as a paste of
// "1000" shows), the digits typed next take their place ("," and "5" make 1.000,50). A pasted amount is the amount as
// written, or refused (CurrencyFormat). At most 12 digits before the comma, as the bank takes.
namespace AmountEntry {

constexpr int maximumUnitDigits = 12;

// What the field shows, and how the customer came to it.
struct Text
{
    enum class Typing {
        Shown,        // an amount given whole: set by the screen, pasted, or left by the customer
        Cents,        // digits typed into the empty field, from the right
        Comma,        // the customer's comma and the decimals after it
        ZeroDecimals, // a comma typed on a shown amount whose decimals are zeros: the next digits replace them
    };
    QString text;
    Typing typing = Typing::Shown;
};

// The field after one edit (characters from start, length of them, replaced); none when refused.
std::optional<Text> edited(const Text &field, int start, int length, const QString &replacement);

// Makes the customer's edit on the field; false when it is refused and the field is unchanged.
bool edit(QLineEdit *field, int start, int length, const QString &replacement);
// The amount the field shows; NaN while it is empty.
Decimal amount(const QLineEdit *field);

} // namespace AmountEntry
