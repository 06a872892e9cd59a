/*
 * Lays out a chat input bar along its parent's bottom edge and passes typed text to a delegate.
 * Text changes, a resized parent and a note that shows or hides all lead to adjustPosition(),
 * which works out the bar's height and fits the linked table above it. The new size then brings
 * resizeEvent(), which places the note, text, counter and button inside. Both use noteHeight(), so
 * the room reserved and the room used agree.
 */
#include "platform/views/MessageInputView.h"

#include "platform/CharacterCount.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/MessageInputViewDelegate.h"
#include "platform/views/View.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int messageInputViewMargin = 6;
constexpr int buttonWidth = 70;
constexpr int sendButtonHeight = 32;
constexpr int counterHeight = 14;

} // namespace

MessageInputView::MessageInputView(QWidget *parent)
    : QWidget(parent),
      m_textView(new QPlainTextEdit(this)),
      m_sendButton(new QPushButton(this))
{
    View::setBackgroundColor(this, QColor(0xF7, 0xF7, 0xF7));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes on to the send button, as from any field.
    m_textView->setTabChangesFocus(true);
    m_textView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border-radius: 6px; }"));
    m_sendButton->setFlat(true);
    // Tab reaches it; a click leaves the focus in the text.
    m_sendButton->setFocusPolicy(Qt::TabFocus);
    connect(m_sendButton, &QPushButton::clicked, this, &MessageInputView::send);
    connect(m_textView, &QPlainTextEdit::textChanged, this, &MessageInputView::adjustPosition);
    // A widget gets no event of its own when its parent resizes, so the bar watches the parent to
    // stay at its bottom edge.
    if (parent)
        parent->installEventFilter(this);
}

void MessageInputView::setTableView(QWidget *table)
{
    m_table = table;
    adjustPosition();
}

QString MessageInputView::text() const
{
    return m_textView->toPlainText();
}

void MessageInputView::setText(const QString &text)
{
    m_textView->setPlainText(text);
}

void MessageInputView::setPlaceholder(const QString &placeholder)
{
    m_textView->setPlaceholderText(placeholder);
}

void MessageInputView::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
    CharacterLimit::apply(m_textView, maxLength, CharacterLimit::Lines::several);
    m_counter = View::plainLabel(this, 11, QColor(0x8E, 0x8E, 0x93));
    m_counter->setAlignment(Qt::AlignCenter);
    // A child added to a parent that is already showing stays hidden until it is shown.
    m_counter->show();
    connect(m_textView, &QPlainTextEdit::textChanged, this, &MessageInputView::updateCounter);
    updateCounter();
    // The counter raises the bar's least height, so the bar is placed again.
    adjustPosition();
}

void MessageInputView::setNote(QLabel *note)
{
    m_note = note;
    note->setParent(this);
    note->installEventFilter(this);
    adjustPosition();
}

int MessageInputView::noteHeight() const
{
    // Asks about the note itself, not the screen: a note set to show counts even while the bar is
    // still hidden.
    if (!m_note || !m_note->isVisibleTo(this))
        return 0;
    // In a bar 320 wide the note wraps at 320 - 12 = 308; the added margin separates it from the
    // text below.
    return m_note->heightForWidth(width() - 2 * messageInputViewMargin) + messageInputViewMargin;
}

void MessageInputView::updateCounter()
{
    m_counter->setText(QStringLiteral("%1/%2").arg(CharacterCount::of(m_textView->toPlainText())).arg(m_maxLength));
}

int MessageInputView::lineCount() const
{
    // The plain text layout measures its document in lines, wrapped ones included.
    const int lines = int(m_textView->document()->documentLayout()->documentSize().height());
    // An empty text still takes one line; one of ten lines takes four and scrolls.
    return std::clamp(lines, 1, maxLines);
}

void MessageInputView::adjustPosition()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const int lineHeight = m_textView->fontMetrics().lineSpacing();
    const int textHeight = lineCount() * lineHeight + 2 * int(m_textView->document()->documentMargin()) + 4;
    // The counter sits over the send button.
    const int columnHeight = m_counter ? sendButtonHeight + counterHeight : 0;
    const int barHeight = std::max(textHeight, columnHeight) + 2 * messageInputViewMargin + noteHeight();
    setGeometry(0, parent->height() - barHeight, parent->width(), barHeight);
    // The table keeps its top and only its height follows the bar; a bar reaching above that top
    // leaves it a height of zero, not a negative one.
    if (m_table)
        m_table->setGeometry(0, m_table->y(), parent->width(), std::max(0, y() - m_table->y()));
}

bool MessageInputView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustPosition();
    else if (watched == m_note && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        adjustPosition();
    return QWidget::eventFilter(watched, event);
}

void MessageInputView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int noteRoom = noteHeight();
    if (m_note)
        m_note->setGeometry(messageInputViewMargin, messageInputViewMargin, width() - 2 * messageInputViewMargin,
                            std::max(0, noteRoom - messageInputViewMargin));
    // Three margins come off the width: left, right and between text and button. At 320 the text
    // is 320 - 18 - 70 = 232 wide.
    m_textView->setGeometry(messageInputViewMargin, messageInputViewMargin + noteRoom,
                            width() - 3 * messageInputViewMargin - buttonWidth,
                            height() - 2 * messageInputViewMargin - noteRoom);
    // Measured from the bottom, so the button stays put while the bar grows upwards.
    const int buttonTop = height() - messageInputViewMargin - sendButtonHeight;
    m_sendButton->setGeometry(width() - messageInputViewMargin - buttonWidth, buttonTop, buttonWidth, sendButtonHeight);
    if (m_counter)
        m_counter->setGeometry(m_sendButton->x(), buttonTop - counterHeight, buttonWidth, counterHeight);
}

void MessageInputView::send()
{
    // Kept before clear(), whose textChanged signal has the bar shrink before the delegate is
    // called. An empty text is handed on too.
    const QString typed = text();
    m_textView->clear();
    if (m_delegate)
        m_delegate->messageInputViewDidSendMessage(this, typed);
}
