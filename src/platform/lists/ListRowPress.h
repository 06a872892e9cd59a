#pragma once

#include "platform/lists/IndexPath.h"

#include <QPoint>
#include <QRect>

#include <optional>

class ListView;
class QMouseEvent;

// A press on a list, from the button going down to its release: a tap that highlights its row and chooses it, a
// drag that scrolls, a horizontal drag on a row that opens its swipe actions, or a press and drag that lifts a
// row the list lets move and drops it elsewhere in its section (the other rows making room as it passes).
class ListRowPress
{
public:
    explicit ListRowPress(ListView *list) : m_list(list) {}

    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
    // A lifted row goes back to its place, dropped nowhere.
    void cancelLifted();

    // Whether the row is the one lifted.
    bool isLifted(const IndexPath &indexPath) const;
    // Where a row shows while a lifted row hovers over the drop target.
    IndexPath shownIndexPath(const IndexPath &indexPath) const;
    // Where the lifted row shows, following the pointer (content coordinates); none for any other row.
    std::optional<QRect> liftedRect(const IndexPath &indexPath) const;

private:
    enum class DragMode { Tap, Scroll, Swipe, Move };
    struct Press
    {
        bool active = false;
        bool highlighted = false;
        DragMode mode = DragMode::Tap;
        QPoint start;
        QPoint startOffset;
        QPoint current;
        IndexPath indexPath;
        IndexPath target; // where a lifted row would drop
    };

    void setHighlighted(const IndexPath &indexPath, bool highlighted);
    void endHighlight();
    void moveLifted(const QPoint &viewportPoint);
    void dropLifted();

    ListView *m_list;
    Press m_press;
};
