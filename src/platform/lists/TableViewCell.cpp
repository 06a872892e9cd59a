/*
 * Draws a row's background and separator and decides where its content lies. The separator's pixel
 * and the swipe offset both enter through contentRect, so a change to either calls
 * updateContentGeometry; the inset affects painting alone.
 */
#include "platform/lists/TableViewCell.h"

#include "platform/views/View.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Custom, reuseIdentifier, parent)
{
}

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
{
    setFillsBackground(true);
    setBackgroundColor(Qt::white);
    // Leaves both labels null and the content view without a layout, free for a subclass to
    // install its own.
    if (style == Style::Custom)
        return;
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(15, 4, 15, 4);
    layout->setSpacing(2);
    m_textLabel = View::cellLabel(contentView(), 15, Qt::black);
    layout->addWidget(m_textLabel);
    if (style == Style::Subtitle) {
        m_detailTextLabel = View::cellLabel(contentView(), 12, Qt::darkGray);
        layout->addWidget(m_detailTextLabel);
    }
}

void TableViewCell::setSeparatorColor(const QColor &color)
{
    if (m_separatorColor == color)
        return;
    m_separatorColor = color;
    updateContentGeometry();
    update();
}

void TableViewCell::setSeparatorInset(int left)
{
    m_separatorInset = left;
    update();
}

void TableViewCell::setSwipeOffset(int offset)
{
    m_swipeOffset = offset;
    updateContentGeometry();
}

void TableViewCell::prepareForReuse()
{
    ReusableCell::prepareForReuse();
    // Otherwise a cell taken from a swiped row would show its next row's content still slid aside.
    setSwipeOffset(0);
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_separatorColor.isValid())
        painter.fillRect(QRect(m_separatorInset, height() - 1, width() - m_separatorInset, 1), m_separatorColor);
}

QRect TableViewCell::contentRect() const
{
    // A row of 44 with a line leaves 43 for the content; TableView::measureCell adds the same
    // pixel.
    const int separatorHeight = m_separatorColor.isValid() ? 1 : 0;
    return QRect(m_swipeOffset, 0, width(), height() - separatorHeight);
}
