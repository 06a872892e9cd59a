/*
 * Turns item sizes into rectangles and finds the ones that meet an area. All stored positions have
 * the scroll axis as y; turned() converts sizes on the way in and rectangles on the way out, so
 * the flow is written once for both directions. clear() comes first, then addSection() in order,
 * each section starting at m_mainExtent, where the one before ended. flow() breaks the sizes into
 * lines, and addLine() places them in m_items, one list shared by all sections.
 */
#include "platform/lists/FlowLayout.h"

#include <algorithm>

void FlowLayout::clear(Direction direction, int crossExtent)
{
    m_direction = direction;
    m_crossExtent = std::max(0, crossExtent);
    m_mainExtent = 0;
    m_sections.clear();
    m_items.clear();
}

// Swapping the axes is its own inverse, so the same method serves both ways: (10, 200, 50 x 80)
// becomes (200, 10, 80 x 50) and back.
QRect FlowLayout::turned(const QRect &rect) const
{
    if (m_direction == Direction::Vertical || rect.isNull())
        return rect;
    return QRect(rect.y(), rect.x(), rect.height(), rect.width());
}

QSize FlowLayout::turned(const QSize &size) const
{
    return m_direction == Direction::Vertical ? size : size.transposed();
}

void FlowLayout::addSection(const SectionMetrics &metrics, int itemCount,
                            const std::function<QSize(int item)> &itemSize)
{
    Section section;
    section.start = m_mainExtent;
    section.firstItem = int(m_items.size());
    // Horizontal insets of left 10, top 5, right 20, bottom 7 are kept as left 5, top 10, right 7,
    // bottom 20, so below left() and right() are always across and top() and bottom() along the
    // scroll axis.
    section.inset = m_direction == Direction::Vertical
        ? metrics.inset
        : QMargins(metrics.inset.top(), metrics.inset.left(), metrics.inset.bottom(), metrics.inset.right());
    section.lineSpacing = metrics.lineSpacing;
    section.interitemSpacing = metrics.interitemSpacing;
    // Only the size along the scroll axis counts for headers and footers; they span the whole
    // cross extent. The footer's is kept because it is placed again after each append.
    section.footerExtent = turned(metrics.footerSize).height();
    int main = section.start;
    const int headerExtent = turned(metrics.headerSize).height();
    if (headerExtent > 0) {
        section.header = QRect(0, main, m_crossExtent, headerExtent);
        main += headerExtent;
    }
    section.itemsStart = main;
    // The local section is moved from here, so the flow must work on the stored one.
    m_sections.push_back(std::move(section));
    flow(m_sections.back(), main + m_sections.back().inset.top(), {}, itemCount, itemSize);
}

void FlowLayout::appendItems(int itemCount, const std::function<QSize(int item)> &itemSize)
{
    if (m_sections.empty() || itemCount <= 0)
        return;
    Section &section = m_sections.back();
    const int before = int(m_items.size()) - section.firstItem;
    // A section without lines was laid out without its insets, so its first items start afresh
    // below the header.
    int main = section.itemsStart + section.inset.top();
    std::vector<QSize> line;
    if (!section.lines.empty()) {
        // The last line may take more items, and a longer line spreads them differently.
        const Line last = section.lines.back();
        section.lines.pop_back();
        // The sizes come from the stored rectangles, already turned, so the caller is not asked
        // for them again.
        for (int item = last.firstItem; item < int(m_items.size()); ++item)
            line.push_back(m_items[item].size());
        // The taken-back items must leave m_items, as addLine() appends them again at the same
        // indexes.
        m_items.resize(size_t(last.firstItem));
        main = last.start;
    }
    // With 10 items already there, the first new one is asked for as item 10.
    flow(section, main, std::move(line), itemCount, [&](int item) { return itemSize(before + item); });
}

void FlowLayout::flow(Section &section, int main, std::vector<QSize> line, int itemCount,
                      const std::function<QSize(int item)> &itemSize)
{
    const int available = std::max(0, m_crossExtent - section.inset.left() - section.inset.right());
    int lineCross = 0;
    for (size_t item = 0; item < line.size(); ++item)
        lineCross += (item == 0 ? 0 : section.interitemSpacing) + line[item].width();
    for (int item = 0; item < itemCount; ++item) {
        const QSize size = turned(itemSize(item)).expandedTo(QSize(0, 0));
        // With 300 available, spacing 10 and items 100 wide, two take 210 and a third would need
        // 320, so it starts a new line. An empty line takes any item, so one wider than the space
        // gets a line to itself.
        if (!line.empty() && lineCross + section.interitemSpacing + size.width() > available) {
            addLine(section, main, line, section.inset.left(), available);
            main += section.lines.back().extent + section.lineSpacing;
            line.clear();
            lineCross = 0;
        }
        lineCross += (line.empty() ? 0 : section.interitemSpacing) + size.width();
        line.push_back(size);
    }
    if (line.empty()) {
        main = section.itemsStart; // no items: no insets either
    } else {
        addLine(section, main, line, section.inset.left(), available);
        main += section.lines.back().extent + section.inset.bottom();
    }
    if (section.footerExtent > 0) {
        section.footer = QRect(0, main, m_crossExtent, section.footerExtent);
        main += section.footerExtent;
    }
    section.end = main;
    // Nothing moves the sections that follow, so only the last section may flow.
    m_mainExtent = main;
}

void FlowLayout::addLine(Section &section, int start, const std::vector<QSize> &sizes, int crossStart, int crossExtent)
{
    Line line;
    line.start = start;
    line.firstItem = int(m_items.size());
    line.itemCount = int(sizes.size());
    int used = 0;
    for (const QSize &size : sizes) {
        line.extent = std::max(line.extent, size.height());
        used += size.width();
    }
    // Negative when a single item is wider than the line; it then sticks out evenly on both sides:
    // 340 in 300 starts at -20.
    const int spare = crossExtent - used;
    const int count = line.itemCount;
    int before = 0;
    for (int index = 0; index < count; ++index) {
        const QSize size = sizes[index];
        // Three items 80 wide in 300 leave 60 spare and start at 0, 110 and 220. Multiplying
        // before dividing gives the last item the whole spare, so it ends exactly at the edge; 64
        // bits keep the product from overflowing. A single item is handled apart, as count - 1
        // would be zero.
        const int cross =
            count == 1 ? crossStart + spare / 2 : crossStart + before + int(qint64(spare) * index / (count - 1));
        // Items lower than the line's tallest are centred in it.
        m_items.emplace_back(cross, start + (line.extent - size.height()) / 2, size.width(), size.height());
        before += size.width();
    }
    section.lines.push_back(line);
}

QSize FlowLayout::contentSize() const
{
    return turned(QSize(m_crossExtent, m_mainExtent));
}

// The indexes are not checked: the section and the item must exist.
QRect FlowLayout::itemRect(const IndexPath &indexPath) const
{
    return turned(m_items[m_sections[indexPath.section()].firstItem + indexPath.item()]);
}

QRect FlowLayout::headerRect(int section) const
{
    return turned(m_sections[section].header);
}

QRect FlowLayout::footerRect(int section) const
{
    return turned(m_sections[section].footer);
}

QList<int> FlowLayout::sectionsInRect(const QRect &rect) const
{
    const QRect area = turned(rect);
    const int top = area.top();
    // One past the last pixel, unlike QRect::bottom(): an area at 100 with height 50 gives 150,
    // and a section starting at 150 is left out.
    const int bottom = area.top() + area.height();
    // The binary search needs the ends in ascending order, which adding sections one after another
    // gives.
    const auto first = std::partition_point(m_sections.begin(), m_sections.end(),
                                            [top](const Section &section) { return section.end <= top; });
    QList<int> sections;
    for (auto it = first; it != m_sections.end() && it->start < bottom; ++it)
        sections.append(int(it - m_sections.begin()));
    return sections;
}

QList<IndexPath> FlowLayout::itemsInRect(const QRect &rect) const
{
    const QRect area = turned(rect);
    const int top = area.top();
    const int bottom = area.top() + area.height();
    QList<IndexPath> items;
    for (int index : sectionsInRect(rect)) {
        const Section &section = m_sections[index];
        const auto first = std::partition_point(section.lines.begin(), section.lines.end(),
                                                [top](const Line &line) { return line.start + line.extent <= top; });
        for (auto line = first; line != section.lines.end() && line->start < bottom; ++line) {
            for (int item = line->firstItem; item < line->firstItem + line->itemCount; ++item) {
                // The line overlaps the area, but an item may still lie beside it, or be too low
                // to reach it.
                if (m_items[item].intersects(area))
                    items.append(IndexPath(index, item - section.firstItem));
            }
        }
    }
    return items;
}
