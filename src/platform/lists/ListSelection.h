#pragma once

#include "platform/lists/IndexPath.h"

#include <QList>

#include <functional>

class ListView;

// The rows a list shows selected: one, or more where the delegate refused to let go of the row selected before a
// tap on another; the shown cells follow.
class ListSelection
{
public:
    explicit ListSelection(ListView *list) : m_list(list) {}

    bool contains(const IndexPath &indexPath) const { return m_selected.contains(indexPath); }
    // The row selected last.
    IndexPath last() const { return m_selected.isEmpty() ? IndexPath() : m_selected.last(); }
    // All of them in order.
    QList<IndexPath> sorted() const;

    void clear() { m_selected.clear(); }
    // The row alone selected; none when it is not one of the list's.
    void select(const IndexPath &indexPath);
    void deselect(const IndexPath &indexPath);
    // A tap chose the row: the others go where the delegate lets them, each told.
    void tap(const IndexPath &indexPath);
    // The rows moved: each to where to says, gone where it gives no row.
    void move(const std::function<IndexPath(const IndexPath &)> &to);

private:
    void mark(const IndexPath &indexPath);

    ListView *m_list;
    QList<IndexPath> m_selected;
};
