#pragma once

#include <QString>

// What a screen shows for a missing value.
namespace MissingValue {

// The text, or "-" for an empty one.
QString orDash(const QString &text);

} // namespace MissingValue
