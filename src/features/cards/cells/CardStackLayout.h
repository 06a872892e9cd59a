#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Where the card list's tiles go. Tiles are as wide as the list less two margins and 0.63 of that high. Closed,
// each shows its top 64 points under the next and the last shows whole. An open tile shows whole: the tiles
// before it stay, those after it start 12 points below it and show their top 64 points as closed tiles do.
namespace CardStackLayout {

constexpr int margin = 16;
constexpr int closedPeek = 64;
constexpr int pilePitch = 12;
// How far the list eases up when it comes to rest exactly at its end.
constexpr int settleDistance = 10;

QSize tileSize(int width);
// One frame per tile; openIndex -1 (or out of range) is all closed.
QList<QRect> frames(int count, int openIndex, int width);
// The height the frames need, with the bottom margin; 0 without tiles.
int contentHeight(int count, int openIndex, int width);
// The offset the list eases to after resting at offset: up by settleDistance when the viewport ends exactly
// at the content's end, else none.
std::optional<int> settledOffset(int viewportHeight, int offset, int contentHeight);

} // namespace CardStackLayout
