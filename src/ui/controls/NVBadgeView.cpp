#include "ui/controls/NVBadgeView.h"

#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

NVBadgeView::NVBadgeView(QWidget *parent) : QWidget(parent), m_valueLabel(new QLabel(this))
{
    hide();
    m_valueLabel->setTextFormat(Qt::PlainText);
    m_valueLabel->setAlignment(Qt::AlignCenter);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(12);
    setBadgeFont(font);
    setTextColor(Qt::white);
    watchParent();
}

void NVBadgeView::setBadgeValue(qint64 value)
{
    if (value >= 1) {
        m_badgeValue = value;
        // Grouped by thousands with ",".
        m_valueLabel->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(value));
    } else if (m_badgeValue == 0) {
        return;
    } else {
        m_badgeValue = 0;
    }
    if (isHidden() && m_badgeValue >= 1) {
        layoutBadgeSubviews();
        show();
        raise();
    } else if (!isHidden() && m_badgeValue < 1) {
        hide();
    } else {
        layoutBadgeSubviews();
    }
}

void NVBadgeView::increment()
{
    setBadgeValue(m_badgeValue + 1);
}

void NVBadgeView::decrement()
{
    setBadgeValue(m_badgeValue - 1);
}

void NVBadgeView::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette palette = m_valueLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_valueLabel->setPalette(palette);
}

void NVBadgeView::setBadgeColor(const QColor &color)
{
    m_badgeColor = color;
    update();
}

void NVBadgeView::setBadgeFont(const QFont &font)
{
    m_font = font;
    m_valueLabel->setFont(font);
}

void NVBadgeView::setTopOffset(qreal offset)
{
    m_topOffset = offset;
}

void NVBadgeView::setRightOffset(qreal offset)
{
    m_rightOffset = offset;
}

void NVBadgeView::layoutBadgeSubviews()
{
    m_valueLabel->adjustSize();
    const int w = m_valueLabel->width();
    const int h = m_valueLabel->height();
    // A circle of at least 20 points, stretched into a pill when the count is wider.
    const int badgeHeight = std::max(h + 5, 20);
    const int badgeWidth = w + 10 > badgeHeight ? w + 10 : badgeHeight;
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    setGeometry(int(std::lround(parentWidth - badgeWidth / 2.0 - m_rightOffset)),
                int(std::lround(m_topOffset - badgeHeight / 2.0)), badgeWidth, badgeHeight);
    m_valueLabel->move((badgeWidth - w) / 2, (badgeHeight - h) / 2);
    update();
}

bool NVBadgeView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

void NVBadgeView::watchParent()
{
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

bool NVBadgeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedParent && event->type() == QEvent::Resize)
        layoutBadgeSubviews();
    return false;
}

void NVBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(shape, m_badgeColor);
    painter.strokePath(shape, QPen(BrandPalette::lightBackground(), 2));
}
