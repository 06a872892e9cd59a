#include "platform/views/CharacterLimit.h"

#include "platform/CharacterCount.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>

namespace {

constexpr const char *characterLimitProperty = "characterLimit";

// Units of a text to cut; none when the text fits.
struct Excess
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// What goes beyond the limit is what was just put in, before the caret; where fewer characters than that come
// before the caret, the text was set as a whole and loses its end. Either is cut between two characters as read, so
// a letter never loses its accent nor an emoji a part.
Excess excessOf(QStringView text, qsizetype caret, qsizetype limit)
{
    const qsizetype excess = CharacterCount::of(text) - limit;
    if (excess <= 0)
        return {};
    const qsizetype before = CharacterCount::of(text.left(caret));
    if (before < excess) {
        const qsizetype kept = CharacterCount::wholeUnitsOf(text, limit);
        return {kept, text.size() - kept};
    }
    const qsizetype start = CharacterCount::wholeUnitsOf(text, before - excess);
    return {start, caret - start};
}

int limitOf(const QObject *editor)
{
    return editor->property(characterLimitProperty).toInt();
}

// A line edit hands every change of its text, typed, pasted or set, to its validator, which may change it or refuse
// it (the line edit then says inputRejected). The limit is the field's.
class CharacterLimitValidator : public QValidator
{
public:
    explicit CharacterLimitValidator(QLineEdit *field) : QValidator(field) {}

    State validate(QString &input, int &pos) const override
    {
        // What the bank would refuse does not go in at all: a family emoji without its joiners is another text.
        if (!CharacterCount::isTaken(input))
            return Invalid;
        const Excess cut = excessOf(input, pos, limitOf(parent()));
        input.remove(cut.start, cut.length);
        if (pos > cut.start)
            pos = int(std::max(cut.start, pos - cut.length));
        return Acceptable;
    }
};

void cutExcess(QPlainTextEdit *textView)
{
    QTextCursor cursor = textView->textCursor();
    const Excess cut = excessOf(textView->toPlainText(), cursor.position(), limitOf(textView));
    if (cut.length == 0)
        return;
    cursor.setPosition(int(cut.start));
    cursor.setPosition(int(cut.start + cut.length), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    textView->setTextCursor(cursor);
}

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

void CharacterLimit::apply(QPlainTextEdit *textView, int limit)
{
    // A reused view keeps one connection; the last limit given holds.
    const bool connected = textView->property(characterLimitProperty).isValid();
    textView->setProperty(characterLimitProperty, limit);
    if (!connected)
        QObject::connect(textView, &QPlainTextEdit::textChanged, textView, [textView] { cutExcess(textView); });
    cutExcess(textView);
}
