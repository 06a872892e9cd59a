/*
 * Stacks sections downwards, each a header, its rows and a footer, and finds the rows or sections
 * within a vertical span. Row tops and heights lie in flat arrays across all sections; each
 * section records its first flat row and its row count. After clear(), addSection() adds sections
 * in order and appendRows() extends the last one. Negative heights count as zero, so tops never
 * decrease, which the binary searches depend on.
 */
#include "platform/lists/TableLayout.h"

#include <algorithm>

void TableLayout::clear(int top)
{
    m_sections.clear();
    m_rowTops.clear();
    m_rowHeights.clear();
    m_height = std::max(0, top);
}

void TableLayout::addSection(int headerHeight, int rowCount, const std::function<int(int row)> &rowHeight,
                             int footerHeight)
{
    Section section;
    section.top = m_height;
    section.headerHeight = std::max(0, headerHeight);
    section.footerHeight = std::max(0, footerHeight);
    section.firstRow = int(m_rowTops.size());
    m_sections.push_back(section);
    // Header and footer are counted before the rows, because appendRows() finds its start by
    // stepping back over the footer.
    m_height = section.top + section.headerHeight + section.footerHeight;
    appendRows(rowCount, rowHeight);
}

void TableLayout::appendRows(int rowCount, const std::function<int(int row)> &rowHeight)
{
    if (m_sections.empty() || rowCount <= 0)
        return;
    Section &section = m_sections.back();
    // New rows go above the footer, which moves down. With the section at 100, a header of 20 and
    // a footer of 10, the height is 130 and rows start at 120; two rows of 44 bring it to 218.
    int y = m_height - section.footerHeight;
    for (int row = section.rowCount; row < section.rowCount + rowCount; ++row) {
        const int height = std::max(0, rowHeight(row));
        m_rowTops.push_back(y);
        m_rowHeights.push_back(height);
        y += height;
    }
    section.rowCount += rowCount;
    m_height = y + section.footerHeight;
}

int TableLayout::sectionBottom(int section) const
{
    return section + 1 < sectionCount() ? m_sections[section + 1].top : m_height;
}

void TableLayout::setRowHeight(const IndexPath &indexPath, int height)
{
    // The row must exist. Everything below it shifts by the difference, so the cost grows with the
    // number of rows that follow.
    const int row = flatRow(indexPath);
    const int delta = std::max(0, height) - m_rowHeights[row];
    if (delta == 0)
        return;
    m_rowHeights[row] += delta;
    for (size_t below = row + 1; below < m_rowTops.size(); ++below)
        m_rowTops[below] += delta;
    for (size_t section = indexPath.section() + 1; section < m_sections.size(); ++section)
        m_sections[section].top += delta;
    m_height += delta;
}

QList<IndexPath> TableLayout::rowsBetween(int top, int bottom) const
{
    // The first row that ends below the top; rows follow each other, so their ends only grow.
    int low = 0;
    int high = int(m_rowTops.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_rowTops[middle] + m_rowHeights[middle] <= top)
            low = middle + 1;
        else
            high = middle;
    }
    QList<IndexPath> rows;
    // Rows that only touch the span are left out: with rows of 44 from 0, the span 44 to 88 gives
    // row 1 alone. Rows of zero height are skipped without ending the search.
    for (int row = low; row < int(m_rowTops.size()) && m_rowTops[row] < bottom; ++row) {
        if (m_rowHeights[row] > 0)
            rows.append(indexPathOfFlatRow(row));
    }
    return rows;
}

QList<int> TableLayout::sectionsBetween(int top, int bottom) const
{
    const auto first = std::upper_bound(m_sections.begin(), m_sections.end(), top,
                                        [](int y, const Section &section) { return y < section.top; });
    QList<int> sections;
    // The section before the first one starting below the top may still reach into the span; a top
    // above all sections starts at 0.
    for (int section = std::max(0, int(first - m_sections.begin()) - 1);
         section < sectionCount() && sectionTop(section) < bottom; ++section) {
        if (sectionBottom(section) > top)
            sections.append(section);
    }
    return sections;
}

IndexPath TableLayout::indexPathOfFlatRow(int row) const
{
    // With first rows 0, 3 and 3, where the middle section is empty, flat row 3 is row 0 of
    // section 2.
    const auto next = std::upper_bound(m_sections.begin(), m_sections.end(), row,
                                       [](int flat, const Section &section) { return flat < section.firstRow; });
    // The last section that starts at or before the row: empty sections share their start with the next one.
    const auto section = next - 1;
    return IndexPath(int(section - m_sections.begin()), row - section->firstRow);
}
