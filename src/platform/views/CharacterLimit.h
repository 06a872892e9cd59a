#pragma once

#include <functional>

class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

// Keeps a text field or a text view within a number of characters, counted as the bank counts them
// (CharacterCount: an emoji is one, where a line edit's own maximum length counts two): what typing or a paste
// adds beyond it is cut off where it went in, never half a character; a text set as a whole loses its end.
// Both also refuse whole what is typed or pasted with a character the bank refuses in that field
// (CharacterCount::isTaken, on one line or several), and say so (onRefused). A text the screen sets whole is the
// bank's or the customer's own, and is kept as it is: only what an edit puts in is judged. Applied again (a reused
// cell), the new limit replaces the old.
namespace CharacterLimit {

// How the bank takes the field's text: on one line (a name, a transfer's description, even where the view shows
// several) or on several (a message's text).
enum class Lines { one, several };

void apply(QLineEdit *field, int limit);
void apply(QPlainTextEdit *textView, int limit, Lines lines);

// Calls refused, while context lives, each time the field or text view (one given apply) refuses what was typed or
// pasted; the text stays as it was before.
void onRefused(QWidget *editor, QObject *context, const std::function<void()> &refused);

} // namespace CharacterLimit
