/*
 * Owns the card tiles inside a scroll area and places them by the frames CardStackLayout computes.
 * New cards, a new open index and a resize all end in layoutTiles(), and only the open index
 * animates. A tap just goes out as tileTapped(); the owner answers with setOpenIndex().
 */
#include "features/cards/cells/CardStackView.h"

#include "features/cards/cells/CardCell.h"
#include "features/cards/cells/CardStackLayout.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"

#include <QScrollBar>
#include <QWheelEvent>

CardStackView::CardStackView(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutTiles() sizes the content by hand, so the scroll area must not resize it.
    setWidgetResizable(false);
    View::setBackgroundColor(m_content, Qt::transparent);
    setWidget(m_content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CardStackView::scrolled);
}

void CardStackView::setCards(const QList<std::shared_ptr<CardWrapper>> &cards, CardCellDelegate *delegate)
{
    // The old tiles are deleted at once, so this must not be called from within a tile's own
    // signal.
    qDeleteAll(m_cells);
    m_cells.clear();
    m_openIndex = -1;
    for (const auto &card : cards) {
        auto *cell = new CardCell(m_content);
        cell->setCard(card);
        cell->setDelegate(delegate);
        // The index is captured by value and stays right because tiles are only ever replaced all
        // together.
        const int index = int(m_cells.size());
        connect(cell, &CardCell::tapped, this, [this, index] { Q_EMIT tileTapped(index); });
        // Later tiles lie over earlier ones.
        cell->raise();
        cell->show();
        m_cells.append(cell);
    }
    layoutTiles(false);
}

void CardStackView::setOpenIndex(int index)
{
    m_openIndex = index >= 0 && index < m_cells.size() ? index : -1;
    // isScrollEnabled() reads m_openIndex, so the index is set first.
    setVerticalScrollBarPolicy(isScrollEnabled() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    layoutTiles(true);
}

int CardStackView::contentHeight() const
{
    return CardStackLayout::contentHeight(int(m_cells.size()), m_openIndex, viewport()->width());
}

void CardStackView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutTiles(false);
}

void CardStackView::wheelEvent(QWheelEvent *event)
{
    if (isScrollEnabled())
        QScrollArea::wheelEvent(event);
    else
        event->accept();
}

void CardStackView::layoutTiles(bool animated)
{
    const int width = viewport()->width();
    // The content takes its new height first, since the scroll range that ensureVisible() works
    // within depends on it.
    m_content->resize(width, contentHeight());
    const QList<QRect> frames = CardStackLayout::frames(int(m_cells.size()), m_openIndex, width);
    for (int index = 0; index < m_cells.size(); ++index) {
        // The next tile lies over the rest of this one.
        const QRect &frame = frames.at(index);
        // Past the last tile this is an empty rectangle, which intersects nothing, so the last
        // tile counts as whole.
        const QRect next = frames.value(index + 1);
        // A closed tile gets 64; an open one does not touch the next, 12 points below it, and gets
        // its full height.
        m_cells.at(index)->setShownHeight(next.intersects(frame) ? next.top() - frame.top() : frame.height());
        if (animated)
            ViewAnimation::animate(m_cells.at(index), "geometry", frames.at(index), layoutSeconds);
        else
            m_cells.at(index)->setGeometry(frames.at(index));
    }
    // The open tile shows whole before the list stops scrolling.
    if (m_openIndex >= 0)
        ensureVisible(0, frames.at(m_openIndex).bottom() + CardStackLayout::margin, 0, 0);
}

void CardStackView::scrolled()
{
    // Each move outdates the checks before it: if move 8 follows move 7 within the rest time, the
    // check for 7 finds 8 and stops.
    const quint64 move = ++m_scrollMoves;
    ViewAnimation::after(restSeconds, this, [this, move] {
        if (move != m_scrollMoves)
            return;
        // The easing itself moves the bar and leads to another check, but the list then rests
        // short of its end and nothing more happens. The offset is kept at 0 or above: from 5 it
        // would otherwise go to -5.
        const std::optional<int> settled =
            CardStackLayout::settledOffset(viewport()->height(), verticalScrollBar()->value(), contentHeight());
        if (settled)
            ViewAnimation::animate(verticalScrollBar(), "value", std::max(0, *settled), settleSeconds);
    });
}
