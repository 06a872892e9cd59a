/*
 * Paints a column of section titles and turns presses and drags on it into jumps to a section.
 * Painting, hit testing and entryCenter() all build on entryHeight() and top(), so an entry is hit
 * where it is drawn. select() remembers the last entry, so moving about within one entry neither
 * scrolls nor signals again.
 */
#include "platform/lists/SectionIndexView.h"

#include "platform/lists/TableView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SectionIndexView::SectionIndexView(QWidget *parent) : QWidget(parent)
{
    QFont small = font();
    small.setPixelSize(11);
    small.setBold(true);
    setFont(small);
    // Here and below, width is the class constant, which hides QWidget::width().
    setFixedWidth(width);
    hide();
}

void SectionIndexView::setTitles(const QStringList &titles)
{
    m_titles = titles;
    // The remembered number belonged to the old titles.
    m_lastEntry = -1;
    setVisible(!titles.isEmpty());
    update();
}

void SectionIndexView::setIndexColor(const QColor &color)
{
    m_color = color;
    update();
}

void SectionIndexView::setIndexBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

int SectionIndexView::entryHeight() const
{
    if (m_titles.isEmpty())
        return 0;
    // With a font 13 high, 10 titles in 300 pixels get 15 each, and 27 titles in 270 get 10. The
    // minimum of 1 keeps entryAt() from dividing by zero in a very short strip.
    return std::max(1, std::min(fontMetrics().height() + 2, height() / int(m_titles.size())));
}

int SectionIndexView::top() const
{
    return (height() - entryHeight() * int(m_titles.size())) / 2;
}

int SectionIndexView::entryAt(const QPoint &point) const
{
    const int step = entryHeight();
    if (step == 0 || point.y() < top())
        return -1;
    const int entry = (point.y() - top()) / step;
    return entry < m_titles.size() ? entry : -1;
}

QPoint SectionIndexView::entryCenter(int entry) const
{
    return QPoint(width / 2, top() + entry * entryHeight() + entryHeight() / 2);
}

void SectionIndexView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(m_color);
    const int step = entryHeight();
    for (int entry = 0; entry < m_titles.size(); ++entry)
        painter.drawText(QRect(0, top() + entry * step, width, step), Qt::AlignCenter, m_titles.at(entry));
}

void SectionIndexView::mousePressEvent(QMouseEvent *event)
{
    // A new press on the entry chosen last must scroll to it again.
    m_lastEntry = -1;
    select(event->position().toPoint());
}

void SectionIndexView::mouseMoveEvent(QMouseEvent *event)
{
    select(event->position().toPoint());
}

void SectionIndexView::select(const QPoint &point)
{
    const int entry = entryAt(point);
    if (entry < 0 || entry == m_lastEntry)
        return;
    m_lastEntry = entry;
    // The pointer turns null when the table is deleted; the signal is sent either way.
    if (m_tableView)
        m_tableView->scrollToSection(entry);
    Q_EMIT entrySelected(entry);
}
