/*
 * Shows the words of a refusal while the editor still holds the text it had when it refused.
 * follow connects the editor's refusal and its text changes through one shared record of that
 * text; the label feeds on follow with callbacks of its own, and also watches the editor being
 * hidden.
 */
#include "ui/controls/RefusalNote.h"

#include "platform/NVLocalized.h"
#include "platform/views/CharacterLimit.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <optional>

namespace {

constexpr int refusalNoteSize = 12;

QString editorText(const QWidget *editor)
{
    if (auto *field = qobject_cast<const QLineEdit *>(editor))
        return field->text();
    if (auto *textView = qobject_cast<const QPlainTextEdit *>(editor))
        return textView->toPlainText();
    return {};
}

} // namespace

RefusalNote::RefusalNote(QWidget *editor, const QString &fieldName, QWidget *parent) : QLabel(parent)
{
    QFont font = this->font();
    font.setPixelSize(refusalNoteSize);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, BrandPalette::failedRed());
    setPalette(palette);
    setWordWrap(true);
    hide();
    editor->installEventFilter(this);
    // The name is copied here, so it stays as given for the note's life.
    follow(
        editor, this, [fieldName] { return fieldName; },
        [this](const QString &text) {
            setText(text);
            setVisible(!text.isEmpty());
            Q_EMIT changed();
        });
}

bool RefusalNote::eventFilter(QObject *watched, QEvent *event)
{
    // A field put away (a form leaving its editing) takes its note with it.
    if (event->type() == QEvent::Hide && isVisibleTo(parentWidget())) {
        // isVisibleTo holds even when the parent is already out of sight, so the note does not
        // come back with the form. Hidden before the signal, so that listeners lay out without it.
        hide();
        Q_EMIT changed();
    }
    return QLabel::eventFilter(watched, event);
}

void RefusalNote::follow(QWidget *editor, QObject *context, const std::function<QString()> &fieldName,
                         const std::function<void(const QString &)> &show)
{
    // The text the editor held when it refused: a change it takes after makes another.
    auto refusedAt = std::make_shared<std::optional<QString>>();
    CharacterLimit::onRefused(editor, context, [editor, fieldName, show, refusedAt] {
        *refusedAt = editorText(editor);
        show(NVLocalized("Generic.Error.RefusedCharacters").arg(fieldName()));
    });
    const auto taken = [editor, show, refusedAt] {
        // A change signal that leaves the refused text as it was keeps the words up.
        if (refusedAt->has_value() && editorText(editor) != **refusedAt) {
            // Emptied first, so that further changes send nothing until the next refusal.
            refusedAt->reset();
            show(QString());
        }
    };
    if (auto *field = qobject_cast<QLineEdit *>(editor))
        QObject::connect(field, &QLineEdit::textChanged, context, taken);
    else if (auto *textView = qobject_cast<QPlainTextEdit *>(editor))
        QObject::connect(textView, &QPlainTextEdit::textChanged, context, taken);
}
