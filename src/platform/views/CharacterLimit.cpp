#include "platform/views/CharacterLimit.h"

#include "platform/CharacterCount.h"
#include "platform/views/TextViewLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>

namespace {

constexpr const char *characterLimitProperty = "characterLimit";

// A line edit hands every change of its text, typed, pasted or set, to its validator, which may change it or refuse
// it (the line edit then undoes a typed change and says inputRejected). The limit is the field's. A copy of the field
// that tries a key first (ForwardingTextField) shares the validator: it judges the copy's text against the field's.
class CharacterLimitValidator : public QValidator
{
public:
    explicit CharacterLimitValidator(QLineEdit *field) : QValidator(field), m_taken(field->text())
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_taken = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        auto *field = static_cast<QLineEdit *>(parent());
        // A text set whole leaves the field nothing to undo; an edit leaves itself. What the bank would refuse does
        // not go in at all: a family emoji without its joiners is another text.
        if (field->isUndoAvailable() && !CharacterCount::isTakenEdit(m_taken, input))
            return Invalid;
        const CharacterCount::Excess cut =
            CharacterCount::excessOf(input, pos, field->property(characterLimitProperty).toInt());
        input.remove(cut.start, cut.length);
        if (pos > cut.start)
            pos = int(std::max(cut.start, pos - cut.length));
        return Acceptable;
    }

private:
    // The field's text, against which the next edit is judged.
    QString m_taken;
};

} // namespace

void CharacterLimit::apply(QLineEdit *field, int limit)
{
    // A reused field keeps its one validator; the last limit given holds.
    const bool limited = field->property(characterLimitProperty).isValid();
    field->setProperty(characterLimitProperty, limit);
    if (!limited)
        field->setValidator(new CharacterLimitValidator(field));
    if (CharacterCount::of(field->text()) > limit)
        field->setText(field->text());
}

void CharacterLimit::apply(QPlainTextEdit *textView, int limit, Lines lines)
{
    TextViewLimit::of(textView)->setLimit(limit, lines == Lines::several);
}

void CharacterLimit::onRefused(QWidget *editor, QObject *context, const std::function<void()> &refused)
{
    if (auto *field = qobject_cast<QLineEdit *>(editor))
        QObject::connect(field, &QLineEdit::inputRejected, context, refused);
    else if (auto *textView = qobject_cast<QPlainTextEdit *>(editor))
        QObject::connect(TextViewLimit::of(textView), &TextViewLimit::inputRejected, context, refused);
}
