#pragma once

#include "platform/lists/ListView.h"

#include <QPointer>
#include <QRect>

class QVariantAnimation;

// A list's scroll bars, thin indicators as on a phone, their ranges over the content, and scrolling an item's
// rectangle into view, at once or animated.
class ListScrolling
{
public:
    explicit ListScrolling(ListView *list);
    ~ListScrolling();

    // The ranges that scroll over content of the size in the viewport.
    void fit(const QSize &content);
    // Scrolls to show rect (content coordinates) at the position.
    void scrollTo(const QRect &rect, ListView::ScrollPosition position, bool animated);
    // An animated scroll ends where it is (a press holds the list).
    void stop();

private:
    ListView *m_list;
    QPointer<QVariantAnimation> m_animation;
};
