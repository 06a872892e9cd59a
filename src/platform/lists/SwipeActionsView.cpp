/*
 * Paints swipe buttons scaled to the widget's current width and reports taps on them.
 * naturalWidths() gives each button its share, actionRects() fits the shares into the width
 * uncovered so far, and painting and hit testing both use those rectangles. A tap counts when
 * press and release fall on the same button.
 */
#include "platform/lists/SwipeActionsView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int minimumActionWidth = 74;
constexpr int titlePadding = 15;

QFont titleFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(15);
    return font;
}

} // namespace

SwipeActionsView::SwipeActionsView(QWidget *parent) : QWidget(parent)
{
    hide();
}

void SwipeActionsView::setActions(const QList<SwipeAction> &actions)
{
    m_actions = actions;
    // A press still held refers to an index in the old actions.
    m_pressedAction = -1;
    update();
}

QList<int> SwipeActionsView::naturalWidths() const
{
    const QFontMetrics metrics(titleFont(font()));
    QList<int> widths;
    // Measured in the font used for painting: a title 80 wide gives 80 + 30 = 110, one 30 wide
    // gives the minimum of 74.
    for (const SwipeAction &action : m_actions)
        widths.append(std::max(minimumActionWidth, metrics.horizontalAdvance(action.title) + 2 * titlePadding));
    return widths;
}

int SwipeActionsView::fullWidth() const
{
    int total = 0;
    for (int width : naturalWidths())
        total += width;
    return total;
}

QList<QRect> SwipeActionsView::actionRects() const
{
    const QList<int> widths = naturalWidths();
    const int total = fullWidth();
    QList<QRect> rects;
    int right = width();
    int natural = 0;
    for (int width : widths) {
        natural += width;
        // Each edge comes from the running total, so rounding leaves no gaps and the last button
        // ends at 0. With natural widths 74 and 110 in a widget 92 wide, the first spans 55 to 92
        // and the second 0 to 55. The loop variable hides width(), hence this->.
        const int left = total > 0 ? this->width() - this->width() * natural / total : right;
        rects.append(QRect(left, 0, right - left, height()));
        right = left;
    }
    return rects;
}

int SwipeActionsView::actionAt(const QPoint &point) const
{
    const QList<QRect> rects = actionRects();
    for (int index = 0; index < rects.size(); ++index) {
        if (rects[index].contains(point))
            return index;
    }
    return -1;
}

void SwipeActionsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(titleFont(font()));
    const QList<QRect> rects = actionRects();
    for (int index = 0; index < rects.size(); ++index) {
        const QRect rect = rects[index];
        painter.fillRect(rect, m_actions[index].color);
        painter.setPen(Qt::white);
        // While the row is only partly open, the title is cut to the space its button has.
        const QRect textRect = rect.adjusted(4, 0, -4, 0);
        painter.drawText(textRect, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(m_actions[index].title, Qt::ElideRight, textRect.width()));
    }
}

void SwipeActionsView::mousePressEvent(QMouseEvent *event)
{
    m_pressedAction = actionAt(event->position().toPoint());
}

void SwipeActionsView::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = actionAt(event->position().toPoint());
    const bool tapped = index >= 0 && index == m_pressedAction;
    // Cleared before the signal, so a slot that reacts to the tap finds no press left over.
    m_pressedAction = -1;
    if (tapped)
        Q_EMIT actionTapped(index);
}
