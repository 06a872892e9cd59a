#pragma once

#include "platform/lists/IndexPath.h"

#include <QObject>

class ListView;
class ReusableCell;
class QWidget;

// The keyboard in a list: Tab goes through the rows in order, scrolling each one it reaches into view (rows out of
// view have no widgets), Down and Up go to the next and previous row, and Space or Return chooses the focused row as
// a tap does. It watches the list's cells.
class ListKeyboardNavigation : public QObject
{
public:
    // The list owns it.
    explicit ListKeyboardNavigation(ListView *list);

    // A row the customer can choose takes the focus by Tab, unless a control inside it does.
    void letKeysReach(ReusableCell *cell);
    // Whether a row of the list holds the focus.
    bool holdsFocus() const;
    // From the row holding the focus, to the next (or previous) control of its row, of the rows after it, or past
    // the list's last row (first) to the next control outside it; false when there is none.
    bool moveFocus(bool next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReusableCell *cellHolding(const QWidget *widget) const;
    // The row after (or before) the one given, across sections; invalid past the ends.
    IndexPath adjacent(const IndexPath &indexPath, bool next) const;
    // The first control Tab reaches from the row on (or the last, going back), scrolled into view; null when no row
    // has one.
    QWidget *tabStopFrom(const IndexPath &indexPath, bool next);
    void moveFocusTo(QWidget *widget, Qt::FocusReason reason);

    ListView *m_list;
    bool m_movingFocus = false; // the list moves the focus itself: no entry from outside
};
