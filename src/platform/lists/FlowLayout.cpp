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
    // Insets as (cross start, main start, cross end, main end).
    const QMargins inset = m_direction == Direction::Vertical
        ? metrics.inset
        : QMargins(metrics.inset.top(), metrics.inset.left(), metrics.inset.bottom(), metrics.inset.right());
    Section section;
    section.start = m_mainExtent;
    section.firstItem = int(m_items.size());
    int main = section.start;
    const int headerExtent = turned(metrics.headerSize).height();
    if (headerExtent > 0) {
        section.header = QRect(0, main, m_crossExtent, headerExtent);
        main += headerExtent;
    }
    if (itemCount > 0) {
        main += inset.top();
        const int available = std::max(0, m_crossExtent - inset.left() - inset.right());
        std::vector<QSize> line;
        int lineCross = 0;
        for (int item = 0; item < itemCount; ++item) {
            const QSize size = turned(itemSize(item)).expandedTo(QSize(0, 0));
            if (!line.empty() && lineCross + metrics.interitemSpacing + size.width() > available) {
                addLine(section, main, line, inset.left(), available);
                main += section.lines.back().extent + metrics.lineSpacing;
                line.clear();
                lineCross = 0;
            }
            lineCross += (line.empty() ? 0 : metrics.interitemSpacing) + size.width();
            line.push_back(size);
        }
        addLine(section, main, line, inset.left(), available);
        main += section.lines.back().extent + inset.bottom();
    }
    const int footerExtent = turned(metrics.footerSize).height();
    if (footerExtent > 0) {
        section.footer = QRect(0, main, m_crossExtent, footerExtent);
        main += footerExtent;
    }
    section.end = main;
    m_mainExtent = main;
    m_sections.push_back(std::move(section));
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
    const int spare = crossExtent - used;
    const int count = line.itemCount;
    int before = 0;
    for (int index = 0; index < count; ++index) {
        const QSize size = sizes[index];
        const int cross =
            count == 1 ? crossStart + spare / 2 : crossStart + before + int(qint64(spare) * index / (count - 1));
        m_items.emplace_back(cross, start + (line.extent - size.height()) / 2, size.width(), size.height());
        before += size.width();
    }
    section.lines.push_back(line);
}

QSize FlowLayout::contentSize() const
{
    return turned(QSize(m_crossExtent, m_mainExtent));
}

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
    const int bottom = area.top() + area.height();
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
                if (m_items[item].intersects(area))
                    items.append(IndexPath(index, item - section.firstItem));
            }
        }
    }
    return items;
}
