#pragma once

#include <QDateTime>
#include <QString>

// Dates as the screens and the services write them, and calendar-day tests, all in the device's time zone.
// "now" is a parameter so that tests can pin it.
namespace DateNorvik {

// The shown formats write a date the server did not give (invalid, or the models' distant past) as "-".
QString toStringWithAppFormat(const QDateTime &date);      // "dd-MM-yy"
QString toStringWithAppFormat(const QDate &day);           // the day as it stands, whatever zone it was read in
QString toStringWithServicesFormat(const QDateTime &date); // "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"
QString toStringWithHourFormat(const QDateTime &date);     // "HH:mm"
// A free Unicode pattern, with Portuguese month and day names; a null pattern gives a null text.
QString toStringWithFormat(const QDateTime &date, const QString &format);

// Same year, month and day in local time.
bool isEqualToDateIgnoringTime(const QDateTime &date, const QDateTime &other);
bool isDateToday(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTime());
// One calendar day before now.
QDateTime dateYesterday(const QDateTime &now = QDateTime::currentDateTime());
bool isDateYesterday(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTime());
// Calendar days: the local wall-clock time stays the same across a daylight-saving change.
QDateTime dateByAddingDays(const QDateTime &date, qint64 days);

} // namespace DateNorvik
