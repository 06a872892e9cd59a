/*
 * Picks two opposite points on the edge of a frame for a direction and lays the start and end
 * colours at them. The shorter overload forwards to the longer one.
 */
#include "ui/style/Gradient.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace {

// A point given in the frame's unit square (x to the right, y downwards).
QPointF inFrame(const QRectF &frame, qreal x, qreal y)
{
    // The corner (0, 1) of a frame at (10, 20) sized 100 by 50 becomes (10, 70).
    return {frame.left() + x * frame.width(), frame.top() + y * frame.height()};
}

} // namespace

namespace Gradient {

QLinearGradient linearGradientWithFrame(const QRectF &frame, unsigned direction, const QColor &startColor,
                                        const QColor &endColor)
{
    QLinearGradient gradient;
    switch (direction) {
    case LeftToRight:
        // Both points lie on one edge, since only the axis matters: colours stay constant across
        // it, so the whole frame is covered.
        gradient.setStart(inFrame(frame, 0, 1));
        gradient.setFinalStop(inFrame(frame, 1, 1));
        break;
    case RightToLeft:
        gradient.setStart(inFrame(frame, 1, 1));
        gradient.setFinalStop(inFrame(frame, 0, 1));
        break;
    case BottomToTop:
        gradient.setStart(inFrame(frame, 1, 1));
        gradient.setFinalStop(inFrame(frame, 1, 0));
        break;
    default: // TopToBottom and any other value
        gradient.setStart(inFrame(frame, 1, 0));
        gradient.setFinalStop(inFrame(frame, 1, 1));
        break;
    }
    gradient.setColorAt(0, startColor);
    gradient.setColorAt(1, endColor);
    return gradient;
}

QLinearGradient linearGradientWithFrame(const QRectF &frame, const QColor &startColor, const QColor &endColor)
{
    return linearGradientWithFrame(frame, TopToBottom, startColor, endColor);
}

} // namespace Gradient
