#include "ui/controls/ForwardingTextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A bare line edit whose key handling can be called on it directly.
class Rehearsal : public QLineEdit
{
public:
    using QLineEdit::keyPressEvent;
};

} // namespace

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
    // The keys that also copy what they remove are worked out here, so that a refused one copies nothing.
    if (event->matches(QKeySequence::Cut))
        return hasSelectedText() ? std::optional(replacingSelection(QString())) : std::nullopt;
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const int caret = cursorPosition();
        return caret < text().size() ? std::optional(Edit{caret, int(text().size()) - caret, QString()}) : std::nullopt;
    }
    if (event->matches(QKeySequence::DeleteCompleteLine))
        return text().isEmpty() ? std::nullopt : std::optional(Edit{0, int(text().size()), QString()});
    return rehearsedEdit(event);
}

std::optional<ForwardingTextField::Edit> ForwardingTextField::rehearsedEdit(QKeyEvent *event) const
{
    if (!m_rehearsal)
        m_rehearsal = std::make_unique<Rehearsal>();
    // Setting the text clears the copy's undo history, selection and modified state: nothing of an earlier key
    // stays.
    auto &copy = static_cast<Rehearsal &>(*m_rehearsal);
    copy.setEchoMode(echoMode());
    copy.setMaxLength(maxLength());
    copy.setInputMask(inputMask());
    copy.setValidator(validator());
    copy.setText(text());
    if (hasSelectedText()) {
        // The caret on the same side of the selection, for the keys that extend or delete from it.
        const bool caretAtStart = cursorPosition() == selectionStart();
        copy.setSelection(caretAtStart ? selectionEnd() : selectionStart(),
                          caretAtStart ? -selectionLength() : selectionLength());
    } else {
        copy.setCursorPosition(cursorPosition());
    }
    const std::unique_ptr<QKeyEvent> rehearsal(event->clone());
    copy.keyPressEvent(rehearsal.get());

    const QString before = text();
    const QString after = copy.text();
    if (before == after)
        return std::nullopt;
    // A key or a paste that replaces the selection (or inserts at the caret) replaces all of it, whatever the
    // texts have in common: what comes in is asked about whole.
    const Edit selection = replacingSelection(QString());
    const qsizetype inserted = after.size() - (before.size() - selection.length);
    if (inserted >= 0 && after.startsWith(QStringView(before).left(selection.start))
        && after.endsWith(QStringView(before).mid(selection.start + selection.length)))
        return Edit{selection.start, selection.length, after.mid(selection.start, inserted)};
    // The one replacement between the common start and the common end; the start is no later than the caret the
    // key leaves, so that a deleted character among equal ones is the one the key deleted.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < std::min<qsizetype>(shorter, copy.cursorPosition()) && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return Edit{int(prefix), int(before.size() - prefix - suffix), after.mid(prefix, after.size() - prefix - suffix)};
}

void ForwardingTextField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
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

void ForwardingTextField::mouseReleaseEvent(QMouseEvent *event)
{
    // Where the platform has a selection clipboard, the middle button inserts it at the caret.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection()) {
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!pasted.isEmpty() && !shouldChangeCharactersInRange(cursorPosition(), 0, pasted)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}
