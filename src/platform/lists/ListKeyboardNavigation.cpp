/*
 * Carries the keyboard focus through a list in the order of its rows instead of the order its
 * cells were made in. Event filters on the list and its cells handle arrows, choosing keys and
 * Tab's arrival, while moveFocus() does the steps of Tab within the list and out of it. Both find
 * the next row with adjacent() and its first or last control with tabStopFrom(), which scrolls as
 * it searches. Focus is then set through moveFocusTo(), so that the filter can tell these moves
 * from a Tab coming in.
 */
#include "platform/lists/ListKeyboardNavigation.h"

#include "platform/lists/ListView.h"
#include "platform/lists/ReusableCell.h"
#include "platform/views/ScreenFocus.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The controls of a row that Tab stops at, as the row reads (a cell may make them in another order).
QList<QWidget *> tabStops(ReusableCell *cell)
{
    QList<QWidget *> stops;
    if (cell->focusPolicy() & Qt::TabFocus)
        stops.append(cell);
    QList<QWidget *> children;
    for (QWidget *child : cell->findChildren<QWidget *>()) {
        // isVisibleTo() asks about hiding within the cell only. A control with a focus proxy would
        // hand the focus to another widget, so it is no stop.
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(cell) && child->isEnabled()
            && !child->focusProxy())
            children.append(child);
    }
    return stops + ScreenFocus::inLayoutOrder(children, cell);
}

// Down or Up alone: the next or previous row.
bool isRowKey(const QKeyEvent *key)
{
    // The keypad modifier is let through because macOS sets it for the arrow keys too.
    return (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && !(key->modifiers() & ~Qt::KeypadModifier);
}

bool isChoosingKey(const QKeyEvent *key)
{
    // Key_Enter is the keypad's, so it comes with the keypad modifier.
    return (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !(key->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

ListKeyboardNavigation::ListKeyboardNavigation(ListView *list) : QObject(list), m_list(list)
{
    m_list->installEventFilter(this);
}

void ListKeyboardNavigation::letKeysReach(ReusableCell *cell)
{
    bool inner = false;
    for (const QWidget *child : cell->findChildren<QWidget *>())
        inner = inner || (child->focusPolicy() & Qt::TabFocus);
    // The cell is a stop itself only when rows can be selected and no control inside takes Tab;
    // otherwise Tab would stop twice in one row.
    cell->setFocusPolicy(m_list->allowsSelection() && !inner ? Qt::TabFocus : Qt::NoFocus);
    cell->removeEventFilter(this);
    cell->installEventFilter(this);
}

bool ListKeyboardNavigation::holdsFocus() const
{
    return cellHolding(QApplication::focusWidget()) != nullptr;
}

ReusableCell *ListKeyboardNavigation::cellHolding(const QWidget *widget) const
{
    for (; widget && widget != m_list->viewport(); widget = widget->parentWidget()) {
        auto *cell = qobject_cast<ReusableCell *>(const_cast<QWidget *>(widget));
        // Only a direct child of the viewport counts as a row's cell, so a cell nested inside a
        // row leads on up to the row's own.
        if (cell && widget->parentWidget() == m_list->viewport())
            return cell;
    }
    return nullptr;
}

IndexPath ListKeyboardNavigation::adjacent(const IndexPath &indexPath, bool next) const
{
    int section = indexPath.section();
    int row = indexPath.row() + (next ? 1 : -1);
    // Empty sections are stepped over: with 3, 0 and 2 rows, the row after (0, 2) is (2, 0). The
    // starting row need not exist, so (0, -1) leads to the first row. Past either end the result
    // is invalid.
    while (section >= 0 && section < m_list->numberOfSections()) {
        if (row >= 0 && row < m_list->numberOfItems(section))
            return IndexPath(section, row);
        section += next ? 1 : -1;
        row = next ? 0 : m_list->numberOfItems(section) - 1;
    }
    return IndexPath();
}

QWidget *ListKeyboardNavigation::tabStopFrom(const IndexPath &indexPath, bool next)
{
    for (IndexPath path = indexPath; path.isValid(); path = adjacent(path, next)) {
        // The scroll comes before cellAt(), as a row out of view may have no cell. Rows without a
        // stop are passed over, so the list can scroll even when nothing is found.
        m_list->scrollToItem(path, ListView::ScrollPosition::None);
        if (ReusableCell *shown = m_list->cellAt(path)) {
            const QList<QWidget *> stops = tabStops(shown);
            if (!stops.isEmpty())
                return next ? stops.first() : stops.last();
        }
    }
    return nullptr;
}

void ListKeyboardNavigation::moveFocusTo(QWidget *widget, Qt::FocusReason reason)
{
    // setFocus() delivers the focus event before it returns. Without the flag, the filter would
    // take its Tab reason for an arrival from outside and send the focus to the list's first or
    // last row.
    m_movingFocus = true;
    widget->setFocus(reason);
    m_movingFocus = false;
}

bool ListKeyboardNavigation::moveFocus(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    ReusableCell *cell = cellHolding(focus);
    if (!cell)
        return false;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const QList<QWidget *> stops = tabStops(cell);
    // -1 when the focused widget is no Tab stop, such as one that takes focus by click only; the
    // focus then goes to the neighbouring row.
    const qsizetype here = stops.indexOf(focus);
    const qsizetype there = here + (next ? 1 : -1);
    QWidget *reached = here >= 0 && there >= 0 && there < stops.size()
        ? stops[there]
        : tabStopFrom(adjacent(m_list->indexPathOf(cell), next), next);
    // Past the last row (or before the first) the focus leaves the list, whatever order its cells were made in.
    for (QWidget *widget = focus; !reached;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        // The focus chain is a ring: back at the start, no widget outside the list can take the
        // focus, and it stays where it is.
        if (widget == focus)
            return false;
        if (!m_list->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()
            && widget->isEnabled() && !widget->focusProxy())
            reached = widget;
    }
    moveFocusTo(reached, reason);
    return true;
}

bool ListKeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area takes every arrow key; one with Alt (back) goes on to the screens holding the list.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier)) {
        // Returning true keeps the key from the list, and leaving it ignored makes Qt offer it to
        // the parent widget.
        event->ignore();
        return true;
    }
    auto *cell = qobject_cast<ReusableCell *>(watched);
    if (!cell || cell->parentWidget() != m_list->viewport())
        return false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A click keeps the focus on the clicked cell; only Tab and Shift+Tab from outside are
        // redirected.
        const bool entering = !m_movingFocus && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
        // Tab coming into the list starts at its first row (Shift+Tab at its last), as they read.
        const bool next = reason == Qt::TabFocusReason;
        const int sections = m_list->numberOfSections();
        // The search starts one place outside the rows, so adjacent() steps onto the end one: with
        // 4 rows in the last section, Shift+Tab starts from row 4 and reaches row 3.
        QWidget *first = entering
            ? tabStopFrom(next ? adjacent(IndexPath(0, -1), true)
                               : adjacent(IndexPath(sections - 1, m_list->numberOfItems(sections - 1)), false),
                          next)
            : nullptr;
        if (first && first != cell) {
            moveFocusTo(first, reason);
            // The focus has already moved on, so this cell must not handle its arrival.
            return true;
        }
        m_list->scrollToItem(m_list->indexPathOf(cell), ListView::ScrollPosition::None);
    } else if (event->type() == QEvent::KeyPress && isRowKey(static_cast<QKeyEvent *>(event))) {
        // The list stays where it is past its ends; between, the next row's first control takes the focus.
        const bool next = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down;
        // A key that a control inside the cell ignores travels up to the cell, so Down and Up work
        // from there too. The key is consumed even without a row to go to, which keeps the list
        // from scrolling.
        if (QWidget *reached = tabStopFrom(adjacent(m_list->indexPathOf(cell), next), next))
            moveFocusTo(reached, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    } else if (event->type() == QEvent::KeyPress && m_list->allowsSelection()
               && isChoosingKey(static_cast<QKeyEvent *>(event))) {
        // The row is chosen through the selection's tap(). Where selection is not allowed, the key
        // goes on to the cell.
        if (const IndexPath path = m_list->indexPathOf(cell); path.isValid())
            m_list->m_selection.tap(path);
        return true;
    }
    return false;
}
