/*
 * Turns each colour into linear-light luminance and divides the lighter by the darker, so argument
 * order does not matter.
 */
#include "platform/views/ColorContrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {

double linearChannel(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double ColorContrast::luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

double ColorContrast::ratio(const QColor &one, const QColor &other)
{
    // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}
