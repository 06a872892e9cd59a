/*
 * Checks that the named deletions and insertions explain the change in each section's count, then
 * maps old row positions to new ones. make() sorts the rows by section and refuses inconsistent
 * input; moved() relies on that order for its binary search and its early stop.
 */
#include "platform/lists/RowChange.h"

#include <algorithm>

namespace {

// Rows by section, sorted; false when a row is out of range or named twice.
bool rowsBySection(const QList<IndexPath> &indexPaths, const QList<int> &counts, QList<QList<int>> &rows)
{
    // One list for each section, even an empty one, so later code can index by section directly.
    rows = QList<QList<int>>(counts.size());
    for (const IndexPath &indexPath : indexPaths) {
        const int section = indexPath.section();
        if (section < 0 || section >= counts.size() || indexPath.row() < 0 || indexPath.row() >= counts[section])
            return false;
        rows[section].append(indexPath.row());
    }
    for (QList<int> &sectionRows : rows) {
        std::sort(sectionRows.begin(), sectionRows.end());
        // After sorting, equal rows are neighbours.
        if (std::adjacent_find(sectionRows.begin(), sectionRows.end()) != sectionRows.end())
            return false;
    }
    return true;
}

} // namespace

std::optional<RowChange> RowChange::make(const QList<int> &before, const QList<int> &after,
                                         const QList<IndexPath> &deleted, const QList<IndexPath> &inserted)
{
    RowChange change;
    // The section counts are compared first: when they differ, the loop below never runs and
    // cannot index past either list.
    bool consistent = after.size() == before.size() && rowsBySection(deleted, before, change.m_deleted)
        && rowsBySection(inserted, after, change.m_inserted);
    for (int section = 0; consistent && section < after.size(); ++section)
        consistent =
            after[section] == before[section] - change.m_deleted[section].size() + change.m_inserted[section].size();
    if (!consistent)
        return std::nullopt;
    return change;
}

IndexPath RowChange::moved(const IndexPath &indexPath) const
{
    const QList<int> &gone = m_deleted[indexPath.section()];
    const auto at = std::lower_bound(gone.begin(), gone.end(), indexPath.row());
    if (at != gone.end() && *at == indexPath.row())
        return IndexPath();
    // Subtracts the deleted rows above. With row 1 deleted and rows 0 and 3 inserted, old row 3
    // becomes 2, then 3 after the insert at 0, then 4 after the insert at 3.
    int row = indexPath.row() - int(at - gone.begin());
    for (int insertedRow : m_inserted[indexPath.section()]) {
        if (insertedRow > row)
            break;
        ++row;
    }
    return IndexPath(indexPath.section(), row);
}
