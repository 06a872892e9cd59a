/*
 * Makes a scroll area rest on whole pages, with the horizontal scroll bar's value as the one
 * offset that drags, the wheel and settling all change. viewportEvent() hands mouse events to the
 * drag handlers, and a release or a wheel at rest leads to settle(). didScroll follows the bar's
 * valueChanged, so it is emitted during the settling animation too.
 */
#include "platform/views/PagingScrollView.h"

#include "platform/views/ViewAnimation.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace {

// No momentum here: a wheel that has not turned for this long has come to rest.
constexpr int restMilliseconds = 150;
constexpr double settleSeconds = 0.2;

} // namespace

PagingScrollView::PagingScrollView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(restMilliseconds);
    connect(&m_restTimer, &QTimer::timeout, this, &PagingScrollView::settle);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PagingScrollView::didScroll);
}

int PagingScrollView::contentOffsetX() const
{
    return horizontalScrollBar()->value();
}

void PagingScrollView::setContentOffsetX(int x)
{
    horizontalScrollBar()->setValue(x);
}

int PagingScrollView::nearestPage() const
{
    // At least 1, so that a viewport without width does not divide by zero. Adding half a page
    // rounds to the nearest: at 300 wide, offset 140 gives page 0 and 160 gives page 1.
    const int page = std::max(1, viewport()->width());
    return (contentOffsetX() + page / 2) / page;
}

void PagingScrollView::settle()
{
    ViewAnimation::animate(horizontalScrollBar(), "value", nearestPage() * viewport()->width(), settleSeconds);
}

void PagingScrollView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->position().toPoint();
    m_pressOffset = contentOffsetX();
    m_dragging = true;
}

void PagingScrollView::mouseMoveEvent(QMouseEvent *event)
{
    // Measured from the press, not from the last move: 50 to the left from offset 300 gives 350.
    // The scroll bar keeps the value in its range.
    if (m_dragging)
        setContentOffsetX(m_pressOffset - (event->position().toPoint().x() - m_pressPoint.x()));
}

void PagingScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    // Applies the final position first, so that settle() picks the page from it.
    mouseMoveEvent(event);
    m_dragging = false;
    settle();
}

void PagingScrollView::wheelEvent(QWheelEvent *event)
{
    QScrollArea::wheelEvent(event);
    // Each turn restarts the wait.
    m_restTimer.start();
}

bool PagingScrollView::viewportEvent(QEvent *event)
{
    // Drags belong to the paging, not to the scroll area's own handling.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent *>(event));
        return true;
    default:
        return QScrollArea::viewportEvent(event);
    }
}
