#pragma once

class QColor;
class QLinearGradient;
class QRectF;

// Two-colour linear gradients for backgrounds; the caller fills the frame with the result
// (QPainter::fillRect(frame, gradient)).
namespace Gradient {

// Directions, from the start colour to the end colour.
enum Direction : unsigned { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

// A gradient across the frame, in the frame's coordinates; any other direction runs top to bottom.
QLinearGradient linearGradientWithFrame(const QRectF &frame, unsigned direction, const QColor &startColor,
                                        const QColor &endColor);
// Top to bottom.
QLinearGradient linearGradientWithFrame(const QRectF &frame, const QColor &startColor, const QColor &endColor);

} // namespace Gradient
