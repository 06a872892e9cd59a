/*
 * Makes resized copies of an image. The content mode function finds one scale factor from the
 * source's size in points, stretches to the resulting size and, for aspect fill, cuts out the
 * middle. Stretching and cropping both set the result's pixel ratio to 1, so later steps can treat
 * points and pixels alike.
 */
#include "ui/extensions/SimpleResize.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QtMath>

namespace SimpleResize {

QImage imageByScalingToSize(const QImage &image, const QSizeF &size, int contentMode)
{
    if (contentMode == ScaleToFill)
        return imageByScalingToFillSize(image, size);
    if (contentMode != ScaleAspectFit && contentMode != ScaleAspectFill)
        return {};
    const QSizeF points = image.deviceIndependentSize();
    const qreal rw = points.width() / size.width();
    const qreal rh = points.height() / size.height();
    // The factor divides, so the larger one fits and the smaller one covers. 200 x 100 into 50 x
    // 50 has factors 4 and 2: fit gives 50 x 25, fill gives 100 x 50 before the cut.
    const qreal r = contentMode == ScaleAspectFit ? qMax(rw, rh) : qMin(rw, rh);
    const QSizeF scaledSize = points / r;
    const QImage scaled = imageByScalingToFillSize(image, scaledSize);
    if (contentMode == ScaleAspectFit)
        return scaled;
    // The top left corner of the cut: 100 x 50 cut to 50 x 50 starts at (25, 0). Rounded down to
    // whole pixels, since a fractional corner would widen the aligned rectangle.
    const QPointF centre(qFloor((scaledSize.width() - size.width()) * 0.5),
                         qFloor((scaledSize.height() - size.height()) * 0.5));
    return imageByCroppingToBounds(scaled, QRectF(centre, size));
}

QImage imageByScalingAspectFillSize(const QImage &image, const QSizeF &size)
{
    return imageByScalingToSize(image, size, ScaleAspectFill);
}

QImage imageByScalingAspectFitSize(const QImage &image, const QSizeF &size)
{
    return imageByScalingToSize(image, size, ScaleAspectFit);
}

QImage imageByScalingToFillSize(const QImage &image, const QSizeF &size)
{
    QImage scaled =
        image.scaled(qRound(size.width()), qRound(size.height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1);
    return scaled;
}

QImage imageByCroppingToBounds(const QImage &image, const QRectF &bounds)
{
    // Bounds reaching past the image are trimmed to it; copy() would fill the excess with
    // transparent pixels.
    QImage cropped = image.copy(bounds.toAlignedRect() & image.rect());
    cropped.setDevicePixelRatio(1);
    return cropped;
}

} // namespace SimpleResize
