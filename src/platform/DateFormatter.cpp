/*
 * Reads and writes dates by Unicode-style patterns, which it translates once into Qt's format
 * language when the pattern is set. Parsing and formatting then both use the stored translation,
 * the locale and, if a valid one was set, the time zone. An invalid date gives an empty result in
 * either direction.
 */
#include "platform/DateFormatter.h"

namespace {

// Unicode pattern letter to Qt format letter; letters not listed stay literal text.
QChar qtLetter(QChar letter)
{
    // For 'S', 'a' and 'E' qtPattern only checks that the result is not null and writes its own
    // text.
    switch (letter.unicode()) {
    case 'y':
    case 'Y':
    case 'u':
        return u'y';
    case 'M':
    case 'L':
        return u'M';
    case 'd':
        return u'd';
    case 'E':
        return u'd'; // day names: Qt writes them with "ddd"/"dddd"
    case 'H':
        return u'H';
    case 'h':
        return u'h';
    case 'm':
        return u'm';
    case 's':
        return u's';
    case 'S':
        return u'z';
    case 'a':
        return u'A';
    default:
        return QChar();
    }
}

QString repeated(QChar c, qsizetype count)
{
    return QString(count, c);
}

} // namespace

QLocale DateFormatter::namesLocale()
{
    const QLocale device;
    // A device locale that writes other digits gives way to the C locale, so numbers in dates keep
    // the digits 0 to 9.
    return device.zeroDigit() == u"0" ? device : QLocale::c();
}

DateFormatter::DateFormatter(const QString &pattern, const QLocale &locale) : m_locale(locale)
{
    setDateFormat(pattern);
}

void DateFormatter::setDateFormat(const QString &pattern)
{
    m_pattern = pattern;
    m_qtPattern = qtPattern(pattern);
    const QString bare = QString(m_qtPattern).remove(u'\'');
    m_twoDigitYear = bare.contains(u"yy") && !bare.contains(u"yyy");
}

void DateFormatter::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
    // An invalid zone switches back to local time.
    m_hasZone = zone.isValid();
}

QString DateFormatter::qtPattern(const QString &pattern)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // A quoted literal (or '' for a quote) is copied as it stands: Qt quotes the same way.
            qsizetype j = i + 1;
            while (j < n && pattern.at(j) != u'\'')
                ++j;
            // Without a closing quote j stops at n, so the rest of the pattern is copied and the
            // loop ends.
            out += pattern.mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run) == c)
            ++run;
        if (!c.isLetter() || c.unicode() > 127) {
            out += repeated(c, run);
        } else if (const QChar q = qtLetter(c); !q.isNull()) {
            // Run lengths are fitted to what Qt knows: "EEE d MMM y" becomes "ddd d MMM yyyy", and
            // "S" or "SSS" both become "zzz".
            if (c == u'S')
                out += QStringLiteral("zzz"); // Qt keeps milliseconds only
            else if (c == u'a')
                out += QStringLiteral("AP");
            else if (c == u'E')
                out += repeated(u'd', run >= 4 ? 4 : 3);
            else if (q == u'y')
                out += repeated(u'y', run == 2 ? 2 : 4);
            else
                out += repeated(q, qMin<qsizetype>(run, q == u'M' ? 4 : 2));
        } else {
            // Quoted so that Qt prints the letter instead of reading it as a format of its own: T
            // becomes 'T'.
            out += u'\'' + repeated(c, run) + u'\'';
        }
        i += run;
    }
    return out;
}

QDateTime DateFormatter::dateFromString(const QString &text) const
{
    QDateTime date = m_locale.toDateTime(text, m_qtPattern);
    if (!date.isValid())
        return {};
    // Qt reads two digits as 19xx. In 2030 the threshold is 1950: "49" becomes 2049, while "50"
    // stays 1950.
    if (m_twoDigitYear && date.date().year() < QDate::currentDate().year() - 80)
        date = date.addYears(100); // a two-digit year lies within the last 80 and the next 20 years
    // Keeps the clock time as read and only assigns the zone; stringFromDate, in contrast,
    // converts the moment into the zone.
    if (m_hasZone)
        date = QDateTime(date.date(), date.time(), m_zone);
    return date;
}

QString DateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return {};
    return m_locale.toString(m_hasZone ? date.toTimeZone(m_zone) : date.toLocalTime(), m_qtPattern);
}
