/*
 * Parses a date by giving the text and pattern to a DateFormatter with Qt's default locale.
 */
#include "ui/extensions/DateAdditions.h"

#include "platform/DateFormatter.h"

namespace DateAdditions {

QDateTime fromStringWithFormat(const QString &text, const QString &format)
{
    // Only null strings stop here; an empty text that is not null still goes to the formatter.
    if (text.isNull() || format.isNull())
        return {};
    return DateFormatter(format, QLocale()).dateFromString(text);
}

} // namespace DateAdditions
