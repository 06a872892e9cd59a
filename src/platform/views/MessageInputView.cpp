#include "platform/views/MessageInputView.h"

#include "platform/views/MessageInputViewDelegate.h"
#include "platform/views/View.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int messageInputViewMargin = 6;
constexpr int buttonWidth = 70;

} // namespace

MessageInputView::MessageInputView(QWidget *parent)
    : QWidget(parent),
      m_textView(new QPlainTextEdit(this)),
      m_sendButton(new QPushButton(this))
{
    View::setBackgroundColor(this, QColor(0xF7, 0xF7, 0xF7));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_textView->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border-radius: 6px; }"));
    m_sendButton->setFlat(true);
    m_sendButton->setFocusPolicy(Qt::NoFocus);
    connect(m_sendButton, &QPushButton::clicked, this, &MessageInputView::send);
    connect(m_textView, &QPlainTextEdit::textChanged, this, &MessageInputView::adjustPosition);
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

int MessageInputView::lineCount() const
{
    // The plain text layout measures its document in lines, wrapped ones included.
    const int lines = int(m_textView->document()->documentLayout()->documentSize().height());
    return std::clamp(lines, 1, maxLines);
}

void MessageInputView::adjustPosition()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const int lineHeight = m_textView->fontMetrics().lineSpacing();
    const int textHeight = lineCount() * lineHeight + 2 * int(m_textView->document()->documentMargin()) + 4;
    const int barHeight = textHeight + 2 * messageInputViewMargin;
    setGeometry(0, parent->height() - barHeight, parent->width(), barHeight);
    if (m_table)
        m_table->setGeometry(0, m_table->y(), parent->width(), std::max(0, y() - m_table->y()));
}

bool MessageInputView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustPosition();
    return QWidget::eventFilter(watched, event);
}

void MessageInputView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_textView->setGeometry(messageInputViewMargin, messageInputViewMargin,
                            width() - 3 * messageInputViewMargin - buttonWidth, height() - 2 * messageInputViewMargin);
    m_sendButton->setGeometry(width() - messageInputViewMargin - buttonWidth, height() - messageInputViewMargin - 32,
                              buttonWidth, 32);
}

void MessageInputView::send()
{
    const QString typed = text();
    m_textView->clear();
    if (m_delegate)
        m_delegate->messageInputViewDidSendMessage(this, typed);
}
