#pragma once

#include <QColor>
#include <QString>

// Colours from texts of the form "#RRGGBB".
namespace HexString {

// The first character is skipped whatever it is; the rest is read as one hexadecimal number (blanks and a "0x"
// before it allowed, reading stops at the first other character, too large a number counts as 0xFFFFFFFF) whose
// lowest 24 bits give red, green and blue. No digits, or an empty text, give opaque black. "#FFF" is not a
// short form: it reads as 0x000FFF.
QColor colorFromHexString(const QString &text);

} // namespace HexString
