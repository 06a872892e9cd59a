#pragma once

#include <QString>

// Mozambican bank identifiers of accounts: the NIB and the IBAN that holds it.
namespace SandboxNib {

// 21 digits whose last two equal 98 - (S mod 97), S the first 19 digits weighted by 10^(20-i) mod 97 (ISO 7064
// MOD 97-10).
bool isNib(QStringView text);
// The NIB of a NIB, or of a Mozambican IBAN ("MZ", two check digits that hold by ISO 13616, then the NIB); empty
// for anything else.
QString nibOf(const QString &destination);
// Whether the text is another country's IBAN whose check digits hold (ISO 13616): an account of another bank.
bool isForeignIban(QStringView text);
// Whether the NIB names an account of this bank: its first four digits are the bank's code.
bool isOfThisBank(QStringView nib);
// An account number of the bank by its format: 14 digits.
bool isAccountNumber(QStringView text);
// The NIB of an account of the bank: its bank, branch and account digits (19), then their check digits.
QString nib(QStringView base);
// The Mozambican IBAN of a NIB.
QString iban(const QString &nib);

} // namespace SandboxNib
