#pragma once

class QLineEdit;
class QPlainTextEdit;

// Keeps a text field or a text view within a number of characters, counted as the bank counts them
// (CharacterCount: an emoji is one, where a line edit's own maximum length counts two): what typing or a paste
// adds beyond it is cut off where it went in, never half a character; a text set as a whole loses its end.
// A text field, of one line, also refuses whole what is typed or pasted with a character the bank refuses there
// (CharacterCount::isTaken), and says inputRejected. Applied again (a reused cell), the new limit replaces the old.
namespace CharacterLimit {

void apply(QLineEdit *field, int limit);
void apply(QPlainTextEdit *textView, int limit);

} // namespace CharacterLimit
