#pragma once

#include "platform/Decimal.h"

#include <QString>

#include <optional>

// Amounts as requests carry them, read strictly: the stand-in refuses what a real bank would not book.
namespace SandboxAmounts {

// Digits, optionally a "." or "," and more digits ("1234.5", "1234,50"); null for anything else, a sign
// included.
std::optional<Decimal> parse(const QString &text);

} // namespace SandboxAmounts
