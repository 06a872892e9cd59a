/*
 * Keeps the list's position in its two scroll bars, even where a bar is hidden. Scrolling to a
 * rectangle works out a target for each axis, limits it to the bar's range and sets it at once or
 * through an animation. The ranges must therefore already fit the current content, or the target
 * is cut to the old ones.
 */
#include "platform/lists/ListScrolling.h"

#include "platform/lists/ListBatchSlide.h"
#include "platform/views/ViewAnimation.h"

#include <QScrollBar>
#include <QVariantAnimation>
#include <algorithm>

namespace {

// Thin scroll indicators, as on a phone, rather than a desktop scroll bar.
const char *const scrollIndicatorStyle = "QScrollBar { background: transparent; margin: 0; border: none; }"
                                         "QScrollBar:vertical { width: 4px; }"
                                         "QScrollBar:horizontal { height: 4px; }"
                                         "QScrollBar::handle { background: rgba(0, 0, 0, 90); border-radius: 2px; }"
                                         "QScrollBar::handle:vertical { min-height: 24px; }"
                                         "QScrollBar::handle:horizontal { min-width: 24px; }"
                                         "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                         "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

// Where the start of a range lands to show [start, start + length) in a view of that extent.
int scrolledStart(int current, int start, int length, int extent, ListView::ScrollPosition position)
{
    switch (position) {
    case ListView::ScrollPosition::Top:
        return start;
    case ListView::ScrollPosition::Middle:
        // Half the spare room goes before the range: 100 long at 1000 in a view of 400 starts at
        // 850.
        return start - (extent - length) / 2;
    case ListView::ScrollPosition::Bottom:
        return start + length - extent;
    case ListView::ScrollPosition::None:
    // Only the horizontal axis gets here with CenteredVertically, and it moves no further than
    // needed.
    case ListView::ScrollPosition::CenteredVertically:
        break;
    }
    // The smallest move that shows the range: a view of 400 at 200 stays for 300 to 400, and goes
    // to 250 for 550 to 650.
    if (start < current)
        return start;
    if (start + length > current + extent)
        return start + length - extent;
    return current;
}

} // namespace

ListScrolling::ListScrolling(ListView *list) : m_list(list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QScrollBar *bar : {list->verticalScrollBar(), list->horizontalScrollBar()}) {
        bar->setStyleSheet(QString::fromLatin1(scrollIndicatorStyle));
        bar->setSingleStep(20);
    }
}

ListScrolling::~ListScrolling()
{
    // The list is the animation's parent and would delete it only later, with its other children.
    // The pointer is null if it is already gone.
    delete m_animation;
}

void ListScrolling::fit(const QSize &content)
{
    const QSize extent = m_list->viewport()->size();
    m_list->verticalScrollBar()->setPageStep(extent.height());
    // The furthest offset puts the content's end at the view's end: 1000 in a view of 400 scrolls
    // to 600, and shorter content does not scroll.
    m_list->verticalScrollBar()->setRange(0, std::max(0, content.height() - extent.height()));
    m_list->horizontalScrollBar()->setPageStep(extent.width());
    m_list->horizontalScrollBar()->setRange(0, std::max(0, content.width() - extent.width()));
}

void ListScrolling::scrollTo(const QRect &rect, ListView::ScrollPosition position, bool animated)
{
    const QPoint offset = m_list->contentOffset();
    const QSize extent = m_list->viewport()->size();
    const ListView::ScrollPosition vertical =
        position == ListView::ScrollPosition::CenteredVertically ? ListView::ScrollPosition::Middle : position;
    const QScrollBar *horizontalBar = m_list->horizontalScrollBar();
    const QScrollBar *verticalBar = m_list->verticalScrollBar();
    // Without the limits, centring the first row would ask for a negative offset, and the
    // comparison with the current offset below could miss that nothing moves.
    const QPoint target(std::clamp(scrolledStart(offset.x(), rect.x(), rect.width(), extent.width(), position),
                                   horizontalBar->minimum(), horizontalBar->maximum()),
                        std::clamp(scrolledStart(offset.y(), rect.y(), rect.height(), extent.height(), vertical),
                                   verticalBar->minimum(), verticalBar->maximum()));
    // Stopped even for an immediate scroll, as an earlier animation would pull the list away from
    // the new target.
    stop();
    if (!animated || target == offset) {
        m_list->setContentOffset(target);
        return;
    }
    auto *animation = new QVariantAnimation(m_list);
    animation->setStartValue(offset);
    animation->setEndValue(target);
    animation->setDuration(ViewAnimation::milliseconds(ListBatchSlide::slideSeconds));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The list is the connection's context, and the lambda holds the list rather than this object.
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_list,
                     [list = m_list](const QVariant &value) { list->setContentOffset(value.toPoint()); });
    m_animation = animation;
    ViewAnimation::run(animation);
}

void ListScrolling::stop()
{
    // Null before the first animated scroll and after the animation is deleted.
    if (m_animation)
        m_animation->stop();
}
