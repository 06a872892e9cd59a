#pragma once

class QPlainTextEdit;

// Keeps a text view within a number of characters, as a line edit's maximum length does: what typing or a paste
// adds beyond it is cut off where it went in. Applied again (a reused view), the new limit replaces the old.
namespace PlainTextLimit {

void apply(QPlainTextEdit *textView, int maxLength);

} // namespace PlainTextLimit
