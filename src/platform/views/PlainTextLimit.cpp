#include "platform/views/PlainTextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr const char *limitProperty = "plainTextLimit";

void cutExcess(QPlainTextEdit *textView)
{
    const int excess = textView->document()->characterCount() - 1 - textView->property(limitProperty).toInt();
    if (excess <= 0)
        return;
    // The excess is what was just put in, before the cursor; a text set as a whole loses its end.
    QTextCursor cursor = textView->textCursor();
    const int typedEnd = cursor.position();
    const int end = typedEnd >= excess ? typedEnd : textView->document()->characterCount() - 1;
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    textView->setTextCursor(cursor);
}

} // namespace

void PlainTextLimit::apply(QPlainTextEdit *textView, int maxLength)
{
    // A reused view keeps one connection; the last limit given holds.
    const bool connected = textView->property(limitProperty).isValid();
    textView->setProperty(limitProperty, maxLength);
    if (!connected)
        QObject::connect(textView, &QPlainTextEdit::textChanged, textView, [textView] { cutExcess(textView); });
    cutExcess(textView);
}
