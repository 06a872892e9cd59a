#pragma once

class QImage;
class QPixmap;

// Pictures cut to a circle, as avatars show them.
namespace CircularImage {

// The image filling a circle as wide as the side, its middle kept.
QPixmap circular(const QImage &image, int side);

} // namespace CircularImage
