#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// Reads and writes dates with a pattern in the Unicode date-pattern syntax ("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'").
// The calendar is always Gregorian, digits Latin and hours 24-hour unless the pattern asks otherwise, whatever
// the device settings; the week-based year "Y" is written as the calendar year. Times are the device's local
// time unless a zone is set.
class DateFormatter
{
public:
    explicit DateFormatter(const QString &pattern = QString(), const QLocale &locale = QLocale::c());

    // The device's locale for the names of months and days; the C locale when it writes other digits than Latin.
    static QLocale namesLocale();

    const QString &dateFormat() const { return m_pattern; }
    const QLocale &locale() const { return m_locale; }
    void setDateFormat(const QString &pattern);
    void setTimeZone(const QTimeZone &zone);

    // Invalid when the whole text does not match the pattern.
    QDateTime dateFromString(const QString &text) const;
    // Empty for an invalid date.
    QString stringFromDate(const QDateTime &date) const;

    // The same pattern in Qt's date-format syntax.
    static QString qtPattern(const QString &pattern);

private:
    QString m_pattern;
    QString m_qtPattern;
    QLocale m_locale;
    QTimeZone m_zone;
    bool m_hasZone = false;
    bool m_twoDigitYear = false;
};
