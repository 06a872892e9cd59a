/*
 * Draws a chat message as a stretched balloon with a text label over it. Painting and label
 * geometry both come from balloonRect(), which measures the text with the label's current font, so
 * the two agree only if layoutSubviews() runs after each change of text, font, side, insets or
 * cell width. The setters for these, and the resize handler, call it themselves; the balloon image
 * and the text colour leave the geometry alone.
 */
#include "platform/lists/MessageBubbleCell.h"

#include "platform/views/TextMeasure.h"
#include "platform/views/View.h"

#include <QLabel>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// Between the balloon and the row's side.
constexpr int messageBubbleCellSideMargin = 8;

} // namespace

MessageBubbleCell::MessageBubbleCell(const QString &reuseIdentifier, int maxTextWidth, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent),
      m_maxTextWidth(maxTextWidth)
{
    m_textView = View::plainLabel(contentView(), 16, Qt::black);
    m_textView->setWordWrap(true);
    m_textView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Presses on the text go to the widget beneath the label instead of stopping at it.
    m_textView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MessageBubbleCell::setBalloonImage(const QImage &image, const QMargins &capInsets)
{
    m_balloon = image;
    m_capInsets = capInsets;
    update();
}

void MessageBubbleCell::setMessageFont(const QFont &font)
{
    m_textView->setFont(font);
    layoutSubviews();
}

void MessageBubbleCell::setTextColor(const QColor &color)
{
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::WindowText, color);
    m_textView->setPalette(palette);
}

void MessageBubbleCell::setContentInsets(const QMargins &insets)
{
    m_contentInsets = insets;
    layoutSubviews();
}

void MessageBubbleCell::setMessage(const QString &text, bool fromMe)
{
    // Text and side must both be stored before the layout, which reads both.
    m_textView->setText(text);
    m_fromMe = fromMe;
    layoutSubviews();
}

QRect MessageBubbleCell::balloonRect() const
{
    const QSize text = TextMeasure::sizeForText(m_textView->text(), m_textView->font(), m_maxTextWidth);
    const QSize balloon(text.width() + textMarginLeft + textMarginRight,
                        text.height() + textMarginTop + textMarginBottom);
    // In a cell 320 wide, a text of 100 by 20 without insets gives a balloon of 124 by 36; its
    // left edge is at 320 - 8 - 124 = 188 for an own message and at 8 for another's.
    const int left = m_fromMe ? width() - messageBubbleCellSideMargin - m_contentInsets.right() - balloon.width()
                              : messageBubbleCellSideMargin + m_contentInsets.left();
    return QRect(QPoint(left, rowPadding + m_contentInsets.top()), balloon);
}

void MessageBubbleCell::layoutSubviews()
{
    const QRect balloon = balloonRect();
    // A point wider than measured, so the label breaks its lines where the measure did.
    m_textView->setGeometry(balloon.left() + textMarginLeft, balloon.top() + textMarginTop,
                            balloon.width() - textMarginLeft - textMarginRight + 1,
                            balloon.height() - textMarginTop - textMarginBottom);
    update();
}

void MessageBubbleCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    if (m_balloon.isNull())
        return;
    QPainter painter(this);
    // The label is a child of the content view but the painter works in the cell, so the balloon
    // is shifted by the content view's position to stay behind its text.
    const QRect balloon = balloonRect().translated(contentView()->pos());
    qDrawBorderPixmap(&painter, balloon, m_capInsets, QPixmap::fromImage(m_balloon));
}

void MessageBubbleCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutSubviews();
}
