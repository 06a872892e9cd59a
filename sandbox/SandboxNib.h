#pragma once

#include <QString>

// Mozambican bank identifiers of accounts at other banks.
namespace SandboxNib {

// 21 digits whose last two equal 98 - (S mod 97), S the first 19 digits weighted by 10^(20-i) mod 97 (ISO 7064
// MOD 97-10).
bool isNib(QStringView text);
// The NIB of a NIB, or of an IBAN (two letters, two digits, then the NIB); empty for anything else.
QString nibOf(const QString &destination);

} // namespace SandboxNib
