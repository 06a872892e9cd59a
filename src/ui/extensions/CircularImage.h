#pragma once

class QImage;
class QPixmap;

// Pictures cut to a circle, as avatars show them.
namespace CircularImage {

// The image filling a circle as wide as the side, its middle kept.
QPixmap circular(const QImage &image, int side);

// The same as an image: it can be made on any thread.
QImage circularImage(const QImage &image, int side);

} // namespace CircularImage
