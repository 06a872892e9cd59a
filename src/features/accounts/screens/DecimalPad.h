#pragma once

#include <QString>

// The amount fields of the accounts screens take what a decimal pad types.
namespace DecimalPad {

// Digits, then at most one separator ("." or ",") and two decimals; the empty text too.
bool accepts(const QString &text);

} // namespace DecimalPad
