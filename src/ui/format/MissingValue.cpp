/*
 * Replaces an empty text, a null one included, with a dash.
 */
#include "ui/format/MissingValue.h"

QString MissingValue::orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}
