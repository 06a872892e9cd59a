#pragma once

#include "platform/lists/IndexPath.h"

#include <QList>
#include <functional>
#include <vector>

// Vertical positions of a table's sections: header, rows, footer, one after the other. Rows are found by binary
// search on their tops, so finding the visible rows of a long table costs a few comparisons.
class TableLayout
{
public:
    // Sections start at top (the space above them holds the table's header view).
    void clear(int top = 0);
    void addSection(int headerHeight, int rowCount, const std::function<int(int row)> &rowHeight, int footerHeight);
    // More rows at the end of the last section, numbered from its first; its footer moves below them.
    void appendRows(int rowCount, const std::function<int(int row)> &rowHeight);

    int sectionCount() const { return int(m_sections.size()); }
    int rowCount(int section) const { return m_sections[section].rowCount; }
    int height() const { return m_height; }

    int sectionTop(int section) const { return m_sections[section].top; }
    int sectionBottom(int section) const;
    int headerHeight(int section) const { return m_sections[section].headerHeight; }
    int footerHeight(int section) const { return m_sections[section].footerHeight; }
    int rowTop(const IndexPath &indexPath) const { return m_rowTops[flatRow(indexPath)]; }
    int rowHeight(const IndexPath &indexPath) const { return m_rowHeights[flatRow(indexPath)]; }
    // Moves everything below the row.
    void setRowHeight(const IndexPath &indexPath, int height);

    // Rows and sections that overlap [top, bottom), in order.
    QList<IndexPath> rowsBetween(int top, int bottom) const;
    QList<int> sectionsBetween(int top, int bottom) const;

private:
    struct Section
    {
        int top = 0;
        int headerHeight = 0;
        int footerHeight = 0;
        int firstRow = 0; // flat index of its first row
        int rowCount = 0;
    };

    int flatRow(const IndexPath &indexPath) const { return m_sections[indexPath.section()].firstRow + indexPath.row(); }
    IndexPath indexPathOfFlatRow(int row) const;

    std::vector<Section> m_sections;
    std::vector<int> m_rowTops;
    std::vector<int> m_rowHeights;
    int m_height = 0;
};
