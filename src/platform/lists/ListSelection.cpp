/*
 * Keeps the selected rows in the order they were chosen and passes changes on to the cells now
 * shown; the list's layout sets the state of cells it adds later. Selecting from code tells no
 * one, while a tap asks and informs the list.
 */
#include "platform/lists/ListSelection.h"

#include "platform/lists/ListView.h"
#include "platform/lists/ReusableCell.h"

#include <QPointer>
#include <algorithm>

QList<IndexPath> ListSelection::sorted() const
{
    QList<IndexPath> selected = m_selected;
    std::sort(selected.begin(), selected.end());
    return selected;
}

void ListSelection::select(const IndexPath &indexPath)
{
    // Loops over a copy, since deselect removes from m_selected.
    for (const IndexPath &selected : QList<IndexPath>(m_selected))
        deselect(selected);
    if (indexPath.isValid() && indexPath.row() < m_list->numberOfItems(indexPath.section()))
        mark(indexPath);
}

void ListSelection::deselect(const IndexPath &indexPath)
{
    if (!m_selected.removeOne(indexPath))
        return;
    if (ReusableCell *cell = m_list->cellAt(indexPath))
        cell->setSelected(false);
}

void ListSelection::mark(const IndexPath &indexPath)
{
    // A row chosen again moves to the end without a duplicate, so last() returns it.
    m_selected.removeOne(indexPath);
    m_selected.append(indexPath);
    if (ReusableCell *cell = m_list->cellAt(indexPath))
        cell->setSelected(true);
}

void ListSelection::tap(const IndexPath &indexPath)
{
    const QPointer<ListView> list(m_list);
    for (const IndexPath &previous : QList<IndexPath>(m_selected)) {
        if (previous == indexPath || !m_list->shouldDeselect(previous))
            continue;
        deselect(previous);
        m_list->didChangeSelection(previous, false);
        // The list may be destroyed while being told, and this object with it.
        if (!list)
            return;
    }
    mark(indexPath);
    m_list->didChangeSelection(indexPath, true);
}

void ListSelection::move(const std::function<IndexPath(const IndexPath &)> &to)
{
    QList<IndexPath> selected;
    for (const IndexPath &indexPath : std::as_const(m_selected)) {
        if (const IndexPath moved = to(indexPath); moved.isValid())
            selected.append(moved);
    }
    // Cells are left alone; the callers rekey those themselves.
    m_selected = selected;
}
