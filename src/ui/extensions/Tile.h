#pragma once

class QColor;
class QImage;

// Flat colour images.
namespace Tile {

// A 1 x 1 image of the colour, one pixel per point.
QImage imageWithColor(const QColor &color);

} // namespace Tile
