/*
 * Builds arrow paths in two steps: points are laid out along the x axis for the arrow's length,
 * then one transform turns and moves them onto the real start and end. The length serves both
 * steps and is tested for zero before the transform divides by it. The chevron is written directly
 * in its final coordinates.
 */
#include "ui/controls/Shapes.h"

#include <cmath>

namespace {

// Computed in single precision, as the arrows have always been measured.
qreal arrowLength(const QPointF &startPoint, const QPointF &endPoint)
{
    return qreal(std::hypot(float(endPoint.x() - startPoint.x()), float(endPoint.y() - startPoint.y())));
}

} // namespace

void Shapes::getAxisAlignedNoTailArrowPoints(std::array<QPointF, 3> &points, qreal length, qreal headWidth)
{
    points = {QPointF(0, headWidth / 2), QPointF(length, 0), QPointF(0, -headWidth / 2)};
}

void Shapes::getAxisAlignedArrowPoints(std::array<QPointF, 7> &points, qreal length, qreal headWidth, qreal headLength)
{
    // Read as three pairs, shaft, barb, barb, with the tip once more at the end.
    points = {QPointF(0, 0),      QPointF(length - 1, 0),
              QPointF(length, 0), QPointF(length - headLength, headWidth / 2),
              QPointF(length, 0), QPointF(length - headLength, -headWidth / 2),
              QPointF(length, 0)};
}

void Shapes::getAxisAlignedSolidArrowPoints(std::array<QPointF, 7> &points, qreal length, qreal tailWidth,
                                            qreal headWidth, qreal headLength)
{
    // Where the head meets the shaft: a length of 30 with a head of 10 puts it at x = 20.
    const qreal neck = length - headLength;
    points = {QPointF(0, tailWidth / 2), QPointF(neck, tailWidth / 2),  QPointF(neck, headWidth / 2),
              QPointF(length, 0),        QPointF(neck, -headWidth / 2), QPointF(neck, -tailWidth / 2),
              QPointF(0, -tailWidth / 2)};
}

QTransform Shapes::transformForStartPoint(const QPointF &startPoint, const QPointF &endPoint, qreal length)
{
    const qreal cosine = (endPoint.x() - startPoint.x()) / length;
    const qreal sine = (endPoint.y() - startPoint.y()) / length;
    // From (10, 5) to (10, 25) the length is 20, the cosine 0 and the sine 1, so the tip (20, 0)
    // lands on (10, 25).
    return QTransform(cosine, sine, -sine, cosine, startPoint.x(), startPoint.y());
}

QPainterPath Shapes::bezierPathWithNoTailArrowFromPoint(const QPointF &startPoint, const QPointF &endPoint,
                                                        qreal headWidth)
{
    const qreal length = arrowLength(startPoint, endPoint);
    if (length == 0)
        return {};
    std::array<QPointF, 3> points;
    getAxisAlignedNoTailArrowPoints(points, length, headWidth);
    const QTransform transform = transformForStartPoint(startPoint, endPoint, length);
    QPainterPath path;
    path.moveTo(transform.map(points[0]));
    path.lineTo(transform.map(points[1]));
    path.moveTo(transform.map(points[2]));
    path.lineTo(transform.map(points[1]));
    // Goes back over the second stroke, so no line joins the two free ends.
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::bezierPathWithArrowFromPoint(const QPointF &startPoint, const QPointF &endPoint, qreal tailWidth,
                                                  qreal headWidth, qreal headLength, bool solidHead)
{
    const qreal length = arrowLength(startPoint, endPoint);
    if (length == 0)
        return {};
    const QTransform transform = transformForStartPoint(startPoint, endPoint, length);
    std::array<QPointF, 7> points;
    QPainterPath path;
    if (solidHead) {
        getAxisAlignedSolidArrowPoints(points, length, tailWidth, headWidth, headLength);
        path.moveTo(transform.map(points[0]));
        // The close below adds the last edge, across the tail's end.
        for (size_t index = 1; index < points.size(); ++index)
            path.lineTo(transform.map(points[index]));
    } else {
        getAxisAlignedArrowPoints(points, length, headWidth, headLength);
        for (size_t index = 0; index + 1 < points.size(); index += 2) {
            path.moveTo(transform.map(points[index]));
            path.lineTo(transform.map(points[index + 1]));
        }
        // Leaves a subpath of a single point, so the close below adds no line to the barbs.
        path.moveTo(transform.map(points[6]));
    }
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::disclosurePathWithSize(const QSizeF &size)
{
    // A width of 20 gives (5, 0), (15, 10), (5, 20): the chevron is as tall as the width, whatever
    // the height passed.
    const qreal w = size.width();
    QPainterPath path;
    path.moveTo(w / 4, 0);
    path.lineTo(3 * w / 4, w / 2);
    path.lineTo(w / 4, w);
    return path;
}
