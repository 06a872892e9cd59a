/*
 * Watches a text view's changes and compares each with m_taken, the last accepted text. A refused
 * edit is put back to m_taken, and other text goes through keepWithinLimit, which cuts the excess.
 * Both correct the view through replaceChange, whose own edit sets off textChanged again.
 */
#include "platform/views/TextViewLimit.h"

#include "platform/CharacterCount.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

TextViewLimit *TextViewLimit::of(QPlainTextEdit *textView)
{
    // The limit is a direct child of its view, so it is found again here and is deleted with the
    // view.
    if (auto *limit = textView->findChild<TextViewLimit *>(QString(), Qt::FindDirectChildrenOnly))
        return limit;
    return new TextViewLimit(textView);
}

TextViewLimit::TextViewLimit(QPlainTextEdit *textView)
    : QObject(textView),
      m_textView(textView),
      m_taken(textView->toPlainText())
{
    connect(textView, &QPlainTextEdit::textChanged, this, &TextViewLimit::textChanged);
}

void TextViewLimit::setLimit(int limit, bool multiLine)
{
    m_limit = limit;
    m_multiLine = multiLine;
    keepWithinLimit(m_textView->toPlainText());
}

void TextViewLimit::textChanged()
{
    const QString text = m_textView->toPlainText();
    // Without a limit the text is simply accepted, and the comparison below then returns.
    if (m_limit < 0)
        m_taken = text;
    if (text == m_taken)
        return;
    const bool edited = m_textView->document()->isUndoAvailable();
    // Typing "#" into "abc" after "b" gives "ab#c" with the caret at 3; its distance from the end,
    // 1, is kept, so it returns to 3 - 1 = 2.
    if (edited && !CharacterCount::isTakenEdit(m_taken, text, m_multiLine)) {
        // Taken back in the same undo step as the change, so that an undo does not bring it again.
        const qsizetype caret = m_taken.size() - (text.size() - m_textView->textCursor().position());
        replaceChange(m_taken, std::clamp<qsizetype>(caret, 0, m_taken.size()));
        Q_EMIT inputRejected();
        return;
    }
    keepWithinLimit(text);
}

void TextViewLimit::keepWithinLimit(const QString &text)
{
    const CharacterCount::Excess cut = CharacterCount::excessOf(text, m_textView->textCursor().position(), m_limit);
    m_taken = QString(text).remove(cut.start, cut.length);
    if (cut.length > 0)
        replaceChange(m_taken, cut.start);
}

// Makes the view's text the given one, changing only the part that differs, with the caret at the unit given.
void TextViewLimit::replaceChange(const QString &text, qsizetype caret)
{
    const QString shown = m_textView->toPlainText();
    const qsizetype shorter = std::min(shown.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && shown[prefix] == text[prefix])
        ++prefix;
    // Turning "ab#c" into "abc" finds prefix 2 and suffix 1, so only "#" is replaced. The bound
    // keeps the two from overlapping: from "aa" to "a" the suffix stays 0.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && shown[shown.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    // Set before the edit, so that the textChanged it causes finds nothing new and returns.
    m_taken = text;
    QTextCursor cursor = m_textView->textCursor();
    cursor.joinPreviousEditBlock();
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(shown.size() - suffix), QTextCursor::KeepAnchor);
    cursor.insertText(text.sliced(prefix, text.size() - prefix - suffix));
    cursor.endEditBlock();
    cursor.setPosition(int(caret));
    m_textView->setTextCursor(cursor);
}
