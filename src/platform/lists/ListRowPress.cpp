/*
 * Turns the list's mouse press, moves and release into one gesture. A press records its point, the
 * scroll offset and the row under it; the first move far enough picks a drag mode, which then
 * holds until the release finishes it. While a row is lifted, the list's layout reads its position
 * and its neighbours' shifted places from the same press state, so that state changes before each
 * layout.
 */
#include "platform/lists/ListRowPress.h"

#include "platform/lists/ListScrolling.h"
#include "platform/lists/ListView.h"
#include "platform/lists/ReusableCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

void ListRowPress::pressed(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Comes before the reset below, which would wipe the mode that tells a row is still lifted.
    cancelLifted();
    m_press = Press();
    // A running scroll animation would otherwise go on changing the offset that the drag is
    // measured from.
    m_list->m_scrolling->stop();
    if (m_list->closeSwipe())
        return; // the tap only closes the open swipe actions
    m_press.active = true;
    m_press.start = event->position().toPoint();
    m_press.current = m_press.start;
    m_press.startOffset = m_list->contentOffset();
    m_press.indexPath = m_list->indexPathAt(m_press.start);
    if (m_list->m_allowsSelection && m_press.indexPath.isValid()) {
        m_press.highlighted = true;
        setHighlighted(m_press.indexPath, true);
    }
}

void ListRowPress::moved(QMouseEvent *event)
{
    if (!m_press.active)
        return;
    const QPoint delta = event->position().toPoint() - m_press.start;
    if (m_press.mode == DragMode::Tap) {
        // Horizontal and vertical travel add up: with a start distance of 10, a move of (6, 5)
        // counts as 11 and begins a drag.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        endHighlight();
        const IndexPath &pressed = m_press.indexPath;
        const bool horizontal = std::abs(delta.x()) > std::abs(delta.y());
        // A movable row is lifted whatever the direction, so it neither swipes nor scrolls the
        // list.
        if (pressed.isValid() && m_list->canMoveItem(pressed)) {
            m_press.mode = DragMode::Move;
            m_press.target = pressed;
            if (ReusableCell *cell = m_list->cellAt(pressed))
                cell->raise();
        } else {
            m_press.mode =
                horizontal && pressed.isValid() && m_list->beginSwipe(pressed) ? DragMode::Swipe : DragMode::Scroll;
        }
    }
    switch (m_press.mode) {
    case DragMode::Move:
        moveLifted(event->position().toPoint());
        break;
    case DragMode::Swipe:
        m_list->moveSwipe(delta.x());
        break;
    case DragMode::Scroll:
    case DragMode::Tap:
        // Measured from the press, not from the last move: from offset 100, a pointer 30 higher
        // gives 130.
        m_list->setContentOffset(m_press.startOffset - delta);
        break;
    }
}

void ListRowPress::released(QMouseEvent *event)
{
    if (!m_press.active || event->button() != Qt::LeftButton)
        return;
    m_press.active = false;
    const QPoint point = event->position().toPoint();
    switch (m_press.mode) {
    case DragMode::Tap: {
        // Ending the highlight calls out to the list, which may be destroyed there along with this
        // object; m_press is read only after the check.
        const QPointer<ListView> self(m_list);
        endHighlight();
        if (self && m_list->m_allowsSelection && m_press.indexPath.isValid()
            && m_list->indexPathAt(point) == m_press.indexPath)
            m_list->m_selection.tap(m_press.indexPath);
        break;
    }
    case DragMode::Move:
        moveLifted(point);
        dropLifted();
        break;
    case DragMode::Swipe:
        m_list->endSwipe(point.x() - m_press.start.x());
        break;
    case DragMode::Scroll:
        break;
    }
}

void ListRowPress::cancelLifted()
{
    if (m_press.mode != DragMode::Move)
        return;
    // Reset first, so that the layout finds no lifted row and puts each cell back in its own
    // place.
    m_press = Press();
    m_list->layoutItems();
}

IndexPath ListRowPress::shownIndexPath(const IndexPath &indexPath) const
{
    const IndexPath &from = m_press.indexPath;
    const IndexPath &to = m_press.target;
    if (m_press.mode != DragMode::Move || indexPath.section() != from.section())
        return indexPath;
    if (indexPath == from)
        return to;
    // Rows between the two places shift by one to close the gap: lifting row 1 over row 3 shows 2
    // and 3 at 1 and 2, and lifting 3 over 1 shows 1 and 2 at 2 and 3.
    int row = indexPath.row();
    if (from.row() < row && row <= to.row())
        --row;
    else if (to.row() <= row && row < from.row())
        ++row;
    return IndexPath(indexPath.section(), row);
}

void ListRowPress::moveLifted(const QPoint &viewportPoint)
{
    m_press.current = viewportPoint;
    const IndexPath over = m_list->indexPathAt(viewportPoint);
    // Over another section or no row, the last target stays.
    if (over.isValid() && over.section() == m_press.indexPath.section())
        m_press.target = over;
    m_list->layoutItems();
}

void ListRowPress::dropLifted()
{
    const IndexPath from = m_press.indexPath;
    const IndexPath to = m_press.target;
    // Cells and selection take the places they already show at, which needs the press still in
    // Move mode. The mapping only reorders rows, so no two cells share a key.
    QMap<IndexPath, ReusableCell *> cells;
    for (auto it = m_list->m_cells.cbegin(); it != m_list->m_cells.cend(); ++it)
        cells.insert(shownIndexPath(it.key()), it.value());
    m_list->m_cells = cells;
    m_list->m_selection.move([this](const IndexPath &indexPath) { return shownIndexPath(indexPath); });
    m_press = Press();
    m_list->layoutItems();
    if (from != to)
        m_list->moveItem(from, to);
}

void ListRowPress::setHighlighted(const IndexPath &indexPath, bool highlighted)
{
    if (ReusableCell *cell = m_list->cellAt(indexPath))
        cell->setHighlighted(highlighted);
    m_list->didChangeHighlight(indexPath, highlighted);
}

void ListRowPress::endHighlight()
{
    if (!m_press.highlighted)
        return;
    m_press.highlighted = false;
    setHighlighted(m_press.indexPath, false);
}

bool ListRowPress::isLifted(const IndexPath &indexPath) const
{
    return m_press.mode == DragMode::Move && indexPath == m_press.indexPath;
}

std::optional<QRect> ListRowPress::liftedRect(const IndexPath &indexPath) const
{
    if (!isLifted(indexPath))
        return std::nullopt;
    // Pointer travel plus scrolling since the press: 30 down with the list scrolled 20 further
    // shifts the row by 50 in the content.
    const QPoint moved = m_press.current + m_list->contentOffset() - m_press.start - m_press.startOffset;
    return m_list->rectForItem(indexPath).translated(moved);
}
