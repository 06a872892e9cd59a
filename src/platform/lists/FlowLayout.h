#pragma once

#include "platform/lists/IndexPath.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <functional>
#include <vector>

// Items of a collection in lines: along the cross axis until a line is full, then the next line further along
// the scroll axis. A line of one item centres it; longer lines spread their items from edge to edge. Each
// section has its header, insets, spacings and footer. Lines are found by binary search.
class FlowLayout
{
public:
    enum class Direction { Vertical, Horizontal };

    struct SectionMetrics
    {
        QMargins inset;
        int lineSpacing = 0;
        int interitemSpacing = 0;
        QSize headerSize;
        QSize footerSize;
    };

    // crossExtent: the width of a vertical collection, the height of a horizontal one.
    void clear(Direction direction, int crossExtent);
    void addSection(const SectionMetrics &metrics, int itemCount, const std::function<QSize(int item)> &itemSize);
    // More items at the end of the last section, numbered from its first: only its last line flows again.
    void appendItems(int itemCount, const std::function<QSize(int item)> &itemSize);

    QSize contentSize() const;
    QRect itemRect(const IndexPath &indexPath) const;
    // Empty when the section has none.
    QRect headerRect(int section) const;
    QRect footerRect(int section) const;
    // In order.
    QList<IndexPath> itemsInRect(const QRect &rect) const;
    QList<int> sectionsInRect(const QRect &rect) const;

private:
    // Positions are kept as for a vertical layout (x across, y along the scroll axis) and turned for a
    // horizontal one when asked.
    struct Line
    {
        int start = 0;
        int extent = 0;
        int firstItem = 0;
        int itemCount = 0;
    };
    struct Section
    {
        int start = 0;
        int end = 0;
        QRect header;
        QRect footer;
        int firstItem = 0; // index into m_items
        std::vector<Line> lines;
        int itemsStart = 0; // below the header
        QMargins inset;     // (cross start, main start, cross end, main end)
        int lineSpacing = 0;
        int interitemSpacing = 0;
        int footerExtent = 0;
    };

    QRect turned(const QRect &rect) const;
    QSize turned(const QSize &size) const;
    void addLine(Section &section, int start, const std::vector<QSize> &sizes, int crossStart, int crossExtent);
    // Fills the section's lines from main on with the sizes in hand (a line taken back), then itemCount more,
    // and puts the footer below them.
    void flow(Section &section, int main, std::vector<QSize> line, int itemCount,
              const std::function<QSize(int item)> &itemSize);

    Direction m_direction = Direction::Vertical;
    int m_crossExtent = 0;
    int m_mainExtent = 0;
    std::vector<Section> m_sections;
    std::vector<QRect> m_items;
};
