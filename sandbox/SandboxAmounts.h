#pragma once

#include "platform/Decimal.h"

#include <QString>

#include <optional>

// Amounts as requests carry them, read strictly: the stand-in refuses what a real bank would not book.
namespace SandboxAmounts {

// The whole text one number with at most one "." or "," ("1234.5", "1234,50") and at most two decimals, more
// than zero; null for anything else.
std::optional<Decimal> parse(const QString &text);

} // namespace SandboxAmounts
