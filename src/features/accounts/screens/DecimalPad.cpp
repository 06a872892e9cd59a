/*
 * Works out what an edit would leave in an amount field, then either lets the field make that edit
 * or writes the text itself.
 */
#include "features/accounts/screens/DecimalPad.h"

#include "platform/Decimal.h"
#include "ui/format/CurrencyFormat.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace DecimalPad {

bool accepts(const QString &text)
{
    // The whole part may be empty: ",5" passes, "12,345" does not.
    static const QRegularExpression typed(QStringLiteral("^[0-9]*([.,][0-9]{0,2})?$"));
    return typed.match(text).hasMatch();
}

QString edited(const QString &text, int start, int length, const QString &replacement)
{
    // A recognised amount replaces the whole text, whatever the range, and loses its grouping
    // dots.
    if (CurrencyFormat::typedAmount(replacement))
        return replacement.trimmed().remove(u'.');
    const QString candidate = QString(text).replace(start, length, replacement);
    return accepts(candidate) ? candidate : QString();
}

bool letsFieldEdit(QLineEdit *field, const QString &edited, int start, int length, const QString &replacement)
{
    // Ordinary typing ends here and the field edits itself.
    if (QString(field->text()).replace(start, length, replacement) == edited)
        return true;
    field->setText(edited);
    // Set for the customer, so reported as their edit, as the field's own edit would be.
    Q_EMIT field->textEdited(edited);
    return false;
}

} // namespace DecimalPad
