#pragma once

#include <QPointer>
#include <QWidget>

class MessageInputViewDelegate;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The input bar of a chat thread: a text view that grows from one to four lines and a send button. It sits at
// the bottom of its parent and keeps the linked table's bottom edge at its own top. A tap on send empties the
// text view, shrinks the bar back and hands the typed text, as typed, to the delegate. Return starts a new line.
// With a maximum length the text stops there, and a counter over the send button shows how much is used. A note
// (what the text refused) shows over the text, the bar growing by it while it shows.
class MessageInputView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxLines = 4;

    explicit MessageInputView(QWidget *parent = nullptr);

    MessageInputViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MessageInputViewDelegate *delegate) { m_delegate = delegate; }
    // The table whose bottom the bar keeps above itself.
    void setTableView(QWidget *table);

    QPlainTextEdit *textView() const { return m_textView; }
    QPushButton *sendButton() const { return m_sendButton; }
    QString text() const;
    void setText(const QString &text);
    void setPlaceholder(const QString &placeholder);
    void setMaxLength(int maxLength);
    // "used/maximum"; null without a maximum length.
    QLabel *counterLabel() const { return m_counter; }
    // Takes the note, a word-wrapped label that shows and hides by itself, into the bar.
    void setNote(QLabel *note);

    // Places the bar along its parent's bottom edge, as high as its lines, and the table above it.
    void adjustPosition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void send();
    int lineCount() const;
    // The height the note takes over the text: none while it is hidden.
    int noteHeight() const;
    void updateCounter();

    MessageInputViewDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_table;
    QPlainTextEdit *m_textView;
    QPushButton *m_sendButton;
    QLabel *m_counter = nullptr;
    QPointer<QLabel> m_note;
    int m_maxLength = 0;
};
