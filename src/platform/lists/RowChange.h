#pragma once

#include "platform/lists/IndexPath.h"

#include <QList>

#include <optional>

// The rows deleted and inserted by one change of a list, and where each row that stays moves to: deleted rows go
// first, at their old places; inserted rows then push the others down at their new places.
class RowChange
{
public:
    // The change from the counts before to the counts after (one a section); none when the rows named are out of
    // range, named twice, or do not account for the new counts.
    static std::optional<RowChange> make(const QList<int> &before, const QList<int> &after,
                                         const QList<IndexPath> &deleted, const QList<IndexPath> &inserted);

    // Where the row before the change is after it; invalid for a deleted row.
    IndexPath moved(const IndexPath &indexPath) const;

private:
    RowChange() = default;

    QList<QList<int>> m_deleted;  // by section, sorted
    QList<QList<int>> m_inserted; // by section, sorted
};
