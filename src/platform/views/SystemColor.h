#pragma once

#include <QColor>

// The platform's own named colours.
namespace SystemColor {

// Destructive actions (a swipe's delete).
inline QColor red()
{
    return QColor(0xFF, 0x3B, 0x30);
}
// The light grey of received message balloons.
inline QColor lightGray()
{
    return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
}

} // namespace SystemColor
