#pragma once

#include <QString>

class QLineEdit;

// The amount fields of the accounts screens take what a decimal pad types.
namespace DecimalPad {

// Digits, then at most one separator ("." or ",") and two decimals; the empty text too.
bool accepts(const QString &text);
// The field's text after an edit, or null when the pad does not take it. A pasted amount written as the customer
// writes one ("1.000,50") is the whole amount, as the pad types it ("1000,50").
QString edited(const QString &text, int start, int length, const QString &replacement);
// The delegate's answer once the edit is taken: true when the field's own edit gives the edited text; otherwise
// the text is set here, reported by the field's textEdited as the customer's edit, and false.
bool letsFieldEdit(QLineEdit *field, const QString &edited, int start, int length, const QString &replacement);

} // namespace DecimalPad
