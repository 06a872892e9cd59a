/*
 * Draws a push button entirely by itself from two sets of colours, with a single highlighted flag
 * choosing between them. The pressed and released signals set the flag, and so may an owner.
 * Setters store a value and ask for a repaint, and paintEvent then reads the current colours
 * through the same getters that callers use.
 */
#include "ui/controls/ZELUIButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ZELUIButton::ZELUIButton(QWidget *parent) : ZELUIButton(QString(), parent) {}

ZELUIButton::ZELUIButton(const QString &title, QWidget *parent) : QPushButton(title, parent)
{
    // Tab reaches it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Qt also emits released when a held pointer slides off the button and pressed when it comes
    // back, so the highlight follows.
    connect(this, &QPushButton::pressed, this, [this] { setHighlighted(true); });
    connect(this, &QPushButton::released, this, [this] { setHighlighted(false); });
}

void ZELUIButton::setNormalBackgroundColor(const QColor &color)
{
    m_normalBackgroundColor = color;
    update();
}

void ZELUIButton::setHighlitedBackgroundColor(const QColor &color)
{
    m_highlitedBackgroundColor = color;
    update();
}

void ZELUIButton::setNormalBorderColor(const QColor &color)
{
    m_normalBorderColor = color;
    update();
}

void ZELUIButton::setHighlitedBorderColor(const QColor &color)
{
    m_highlitedBorderColor = color;
    update();
}

void ZELUIButton::setNormalTintColor(const QColor &color)
{
    m_normalTintColor = color;
    update();
}

void ZELUIButton::setHighlitedTintColor(const QColor &color)
{
    m_highlitedTintColor = color;
    update();
}

void ZELUIButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void ZELUIButton::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void ZELUIButton::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

// A highlighted colour left unset does not fall back to the normal one: the pressed button then
// has no background.
QColor ZELUIButton::backgroundColor() const
{
    return m_highlighted ? m_highlitedBackgroundColor : m_normalBackgroundColor;
}

QColor ZELUIButton::borderColor() const
{
    return m_highlighted ? m_highlitedBorderColor : m_normalBorderColor;
}

QColor ZELUIButton::tintColor() const
{
    return m_highlighted ? m_highlitedTintColor : m_normalTintColor;
}

QSize ZELUIButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 12 points on each side. A title 60 wide with an icon of 16 asks for 60 + 24 + 16 + 6 = 106;
    // paintEvent uses the same gap of 6, so change both together.
    int width = metrics.horizontalAdvance(text()) + 24;
    if (!icon().isNull())
        width += iconSize().width() + (text().isEmpty() ? 0 : 6);
    return QSize(width, std::max(30, std::max(metrics.height(), iconSize().height()) + 16));
}

void ZELUIButton::keyPressEvent(QKeyEvent *event)
{
    // A button the keyboard reached is pressed with Return as with Space.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ZELUIButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, m_cornerRadius, m_cornerRadius);
    if (backgroundColor().isValid())
        painter.fillPath(shape, backgroundColor());
    if (borderColor().isValid())
        painter.strokePath(shape, QPen(borderColor(), 1));

    // Icon and title side by side, centred; the title as written ("&" is no shortcut mark).
    const QColor color = m_titleColor.isValid() ? m_titleColor
        : tintColor().isValid()                 ? tintColor()
                                                : palette().color(QPalette::ButtonText);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const bool hasIcon = !icon().isNull();
    const int iconWidth = hasIcon ? iconSize().width() + (text().isEmpty() ? 0 : 6) : 0;
    // In a width of 200, a title of 60 and an icon of 16 give (200 - 60 - 22) / 2 = 59, and the
    // title starts at 81. Content too wide makes this negative and is cut at both ends.
    const int left = (width() - textWidth - iconWidth) / 2;
    if (hasIcon) {
        const QRect iconRect(left, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
        icon().paint(&painter, iconRect);
    }
    painter.setPen(color);
    painter.drawText(QRect(left + iconWidth, 0, textWidth, height()), Qt::AlignCenter, text());
}
