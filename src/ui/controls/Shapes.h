#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <array>

// Arrow outlines. Each is built along the x axis, from the origin to (length, 0), then turned and moved so
// that it runs from the start point to the end point. Points that coincide give an empty path: an arrow
// without a length has no direction.
namespace Shapes {

// Two strokes meeting at the end point, their free ends headWidth apart at the start point; no shaft.
QPainterPath bezierPathWithNoTailArrowFromPoint(const QPointF &startPoint, const QPointF &endPoint, qreal headWidth);
// A shaft and two barbs (solidHead false; the tail width is not used), or the closed outline of a shaft
// tailWidth wide under a head (solidHead true).
QPainterPath bezierPathWithArrowFromPoint(const QPointF &startPoint, const QPointF &endPoint, qreal tailWidth,
                                          qreal headWidth, qreal headLength, bool solidHead);

// (0, headWidth/2), (length, 0), (0, -headWidth/2).
void getAxisAlignedNoTailArrowPoints(std::array<QPointF, 3> &points, qreal length, qreal headWidth);
// The shaft's ends (stopping 1 short of the tip), then each barb from the tip, then the tip.
void getAxisAlignedArrowPoints(std::array<QPointF, 7> &points, qreal length, qreal headWidth, qreal headLength);
// The closed outline, from the tail's upper corner round to its lower one.
void getAxisAlignedSolidArrowPoints(std::array<QPointF, 7> &points, qreal length, qreal tailWidth, qreal headWidth,
                                    qreal headLength);
// A disclosure chevron pointing right, from the width alone: (w/4, 0) to (3w/4, w/2) to (w/4, w); open.
QPainterPath disclosurePathWithSize(const QSizeF &size);
// Turns the x axis towards the end point and moves the origin to the start point; length must not be 0.
QTransform transformForStartPoint(const QPointF &startPoint, const QPointF &endPoint, qreal length);

} // namespace Shapes
