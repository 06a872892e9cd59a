/*
 * Pure arithmetic for the card list: tile frames from a count, an open index and a width, and from
 * them the height and resting offset.
 */
#include "features/cards/cells/CardStackLayout.h"

#include <QtMath>

namespace CardStackLayout {

QSize tileSize(int width)
{
    const int tileWidth = std::max(0, width - 2 * margin);
    return QSize(tileWidth, qRound(tileWidth * 0.63));
}

QList<QRect> frames(int count, int openIndex, int width)
{
    const QSize tile = tileSize(width);
    const bool open = openIndex >= 0 && openIndex < count;
    QList<QRect> result;
    for (int index = 0; index < count; ++index) {
        int top = margin + index * closedPeek;
        // The tiles after an open one start under it and peek as closed tiles do, so each can be told apart.
        if (open && index > openIndex)
            top = margin + openIndex * closedPeek + tile.height() + pilePitch + (index - openIndex - 1) * closedPeek;
        result.append(QRect(QPoint(margin, top), tile));
    }
    return result;
}

int contentHeight(int count, int openIndex, int width)
{
    const QList<QRect> placed = frames(count, openIndex, width);
    // QRect's bottom() is the last row inside, hence the 1: those four tiles need 604.
    return placed.isEmpty() ? 0 : placed.constLast().bottom() + 1 + margin;
}

std::optional<int> settledOffset(int viewportHeight, int offset, int contentHeight)
{
    if (viewportHeight + offset != contentHeight)
        return std::nullopt;
    return offset - settleDistance;
}

} // namespace CardStackLayout
