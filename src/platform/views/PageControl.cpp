/*
 * Paints the page dots centred in the widget. Both page setters clamp, so the current page stays
 * between 0 and the last page, or at 0 when there are none. The widget lets mouse events through,
 * so the page changes only by calls from outside.
 */
#include "platform/views/PageControl.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int dotSize = 7;
constexpr int dotSpacing = 9;
constexpr int controlHeight = 37;

} // namespace

PageControl::PageControl(QWidget *parent) : QWidget(parent), m_tint(QColor(255, 255, 255, 90)), m_currentTint(Qt::white)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setVisible(false);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Fewer pages pull the current one back: index 4 becomes 2 when 3 pages are left.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    setVisible(m_pages > 1);
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

QSize PageControl::sizeHint() const
{
    // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39 pixels.
    return {m_pages * dotSize + std::max(0, m_pages - 1) * dotSpacing, controlHeight};
}

void PageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int rowWidth = sizeHint().width();
    int x = (width() - rowWidth) / 2;
    const int y = (height() - dotSize) / 2;
    for (int page = 0; page < m_pages; ++page) {
        painter.setBrush(page == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(x, y, dotSize, dotSize);
        x += dotSize + dotSpacing;
    }
}
