#pragma once

class QImage;
class QRectF;
class QSizeF;

// Scaled and cropped copies of an image. Results have one pixel per point, whatever the source's pixel ratio;
// the source is never changed.
namespace SimpleResize {

// The view content modes the scaler knows.
enum ContentMode { ScaleToFill = 0, ScaleAspectFit = 1, ScaleAspectFill = 2 };

// Stretched, fitted or filled to the size; a null image for any other mode.
QImage imageByScalingToSize(const QImage &image, const QSizeF &size, int contentMode);
// Exactly the size: scaled to cover it, then its centre cut out.
QImage imageByScalingAspectFillSize(const QImage &image, const QSizeF &size);
// Scaled to fit inside the size, equal to it in one dimension; no border added.
QImage imageByScalingAspectFitSize(const QImage &image, const QSizeF &size);
// Stretched to the size.
QImage imageByScalingToFillSize(const QImage &image, const QSizeF &size);
// The rectangle (in the image's pixels) cut out of the image.
QImage imageByCroppingToBounds(const QImage &image, const QRectF &bounds);

} // namespace SimpleResize
