#include "ui/controls/ForwardingTextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

ForwardingTextField::ForwardingTextField(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

bool ForwardingTextField::shouldChangeCharactersInRange(int start, int length, const QString &replacement)
{
    return userDelegateAnswer(start, length, replacement).value_or(true);
}

std::optional<bool> ForwardingTextField::userDelegateAnswer(int start, int length, const QString &replacement)
{
    if (!m_userDelegate)
        return std::nullopt;
    return m_userDelegate->shouldChangeCharactersInRange(this, start, length, replacement);
}

ForwardingTextField::Edit ForwardingTextField::replacingSelection(const QString &replacement) const
{
    if (hasSelectedText())
        return {selectionStart(), selectionLength(), replacement};
    return {cursorPosition(), 0, replacement};
}

std::optional<ForwardingTextField::Edit> ForwardingTextField::editFor(QKeyEvent *event) const
{
    if (isReadOnly())
        return std::nullopt;
    if (event->matches(QKeySequence::Paste))
        return replacingSelection(QGuiApplication::clipboard()->text());
    if (event->matches(QKeySequence::Cut))
        return hasSelectedText() ? std::optional(replacingSelection(QString())) : std::nullopt;
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        if (hasSelectedText())
            return replacingSelection(QString());
        return cursorPosition() > 0 ? std::optional(Edit{cursorPosition() - 1, 1, QString()}) : std::nullopt;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (hasSelectedText())
            return replacingSelection(QString());
        return cursorPosition() < text().size() ? std::optional(Edit{cursorPosition(), 1, QString()}) : std::nullopt;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & Qt::ControlModifier))
        return replacingSelection(typed);
    return std::nullopt;
}

void ForwardingTextField::keyPressEvent(QKeyEvent *event)
{
    const std::optional<Edit> edit = editFor(event);
    if (edit && !shouldChangeCharactersInRange(edit->start, edit->length, edit->replacement)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ForwardingTextField::inputMethodEvent(QInputMethodEvent *event)
{
    const bool replaces = event->replacementLength() > 0;
    if (!event->commitString().isEmpty() || replaces) {
        const Edit edit = replaces
            ? Edit{cursorPosition() + event->replacementStart(), event->replacementLength(), event->commitString()}
            : replacingSelection(event->commitString());
        if (!shouldChangeCharactersInRange(edit.start, edit.length, edit.replacement)) {
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}
