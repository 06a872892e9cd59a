#pragma once

#include <QRect>

// Where a floating menu's items come from and go: the bottom row of the column, the close row over the
// floating button, so that items rise out of it and sink back into it.
class FloatingMenuFlowLayout
{
public:
    // The item's frame moved down so that its top is at the column's height less the item's height.
    static QRect bottomRowFrame(const QRect &itemFrame, int columnHeight);
};
