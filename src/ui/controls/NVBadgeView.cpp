/*
 * Keeps a count in a label, sizes a rounded shape around it and places it over the anchor's top
 * right corner. The badge is a child of the anchor's window, not of the anchor, so it has to
 * follow moves, resizes and changes of window through the tracker. A new value or a change of the
 * anchor leads to a layout and then to a fresh decision on visibility.
 */
#include "ui/controls/NVBadgeView.h"

#include "ui/style/BrandPalette.h"
#include "ui/views/AnchorTracker.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

NVBadgeView::NVBadgeView(QWidget *anchor)
    : QWidget(anchor->window()),
      m_valueLabel(new QLabel(this)),
      m_tracker(new AnchorTracker(anchor, this))
{
    // Hidden explicitly, or the badge would appear with its window before it has a count.
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_valueLabel->setTextFormat(Qt::PlainText);
    m_valueLabel->setAlignment(Qt::AlignCenter);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(12);
    setBadgeFont(font);
    setTextColor(Qt::white);
    connect(m_tracker, &AnchorTracker::changed, this, &NVBadgeView::followAnchor);
    // The window owns the badge, so the anchor's end has to be passed on by hand.
    connect(anchor, &QObject::destroyed, this, &QObject::deleteLater);
}

QWidget *NVBadgeView::anchor() const
{
    return m_tracker->anchor();
}

void NVBadgeView::setBadgeValue(qint64 value)
{
    // With 1234 the label reads "1,234". Going from 5 to -3 stores 0 and hides the badge; at 0, a
    // decrement passes -1 and returns early.
    if (value >= 1) {
        m_badgeValue = value;
        // Grouped by thousands with ",".
        m_valueLabel->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(value));
    } else if (m_badgeValue == 0) {
        return;
    } else {
        m_badgeValue = 0;
    }
    layoutBadgeSubviews();
    updateVisibility();
}

void NVBadgeView::updateVisibility()
{
    QWidget *pin = anchor();
    // isVisibleTo() asks whether the anchor would show once the window does, so the window itself
    // may still be hidden.
    const bool shown = m_badgeValue >= 1 && pin && (pin == parentWidget() || pin->isVisibleTo(parentWidget()));
    setVisible(shown);
    if (shown)
        raise();
}

void NVBadgeView::followAnchor()
{
    QWidget *pin = anchor();
    if (pin && pin->window() != parentWidget()) {
        // Changing the parent hides a widget; updateVisibility() below shows it again if it should
        // be.
        setParent(pin->window());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layoutBadgeSubviews();
    updateVisibility();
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
    // Its own sheet: a colour in the palette would give way to what the anchor's style passes down.
    m_valueLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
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
    // A label 7 by 15 gives a 20 by 20 circle; one 30 wide gives a pill 40 wide.
    const int badgeWidth = w + 10 > badgeHeight ? w + 10 : badgeHeight;
    QWidget *pin = anchor();
    // mapTo() needs the parent to be an ancestor of the anchor, which fails until followAnchor()
    // has moved the badge to a new window.
    const QPoint origin = pin && pin->window() == parentWidget() ? pin->mapTo(parentWidget(), QPoint()) : QPoint();
    const int anchorWidth = pin ? pin->width() : 0;
    // With the anchor at x 100 and 60 wide, a 20 wide badge and no offset, the left edge is 150
    // and the centre 160, on the anchor's right edge.
    setGeometry(origin.x() + int(std::lround(anchorWidth - badgeWidth / 2.0 - m_rightOffset)),
                origin.y() + int(std::lround(m_topOffset - badgeHeight / 2.0)), badgeWidth, badgeHeight);
    m_valueLabel->move((badgeWidth - w) / 2, (badgeHeight - h) / 2);
    update();
}

void NVBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 2 wide outline, which would otherwise be cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(shape, m_badgeColor);
    painter.strokePath(shape, QPen(BrandPalette::lightBackground(), 2));
}
