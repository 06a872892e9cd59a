#pragma once

class QColor;

// How far apart two colours read, as accessibility guidelines measure it: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black on white). Text wants 4.5, a control's outline 3.
namespace ColorContrast {

// The colour's relative luminance, 0 (black) to 1 (white), its channels taken from sRGB to linear light.
double luminance(const QColor &color);
double ratio(const QColor &one, const QColor &other);

} // namespace ColorContrast
