/*
 * Drops an item's frame to the column's last row, size unchanged.
 */
#include "app/shared/FloatingMenuFlowLayout.h"

QRect FloatingMenuFlowLayout::bottomRowFrame(const QRect &itemFrame, int columnHeight)
{
    QRect frame = itemFrame;
    frame.moveTop(columnHeight - itemFrame.height());
    return frame;
}
