/*
 * Fills a single pixel with a colour, in a format that keeps its alpha.
 */
#include "ui/extensions/Tile.h"

#include <QColor>
#include <QImage>

namespace Tile {

QImage imageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace Tile
