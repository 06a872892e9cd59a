#include "ui/format/DateNorvik.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"
#include "ui/format/DateFormatterNorvik.h"

namespace {

// A date the server did not give: the models read it as invalid, or as the distant past where a field must
// hold a date.
bool isMissing(const QDateTime &date)
{
    return !date.isValid() || date == BaseWrapper::distantPast();
}

const QString missingText = QStringLiteral("-");

} // namespace

namespace DateNorvik {

QString toStringWithAppFormat(const QDateTime &date)
{
    if (isMissing(date))
        return missingText;
    return DateFormatterNorvik::NVDateFormatterForAppFormat().stringFromDate(date);
}

QString toStringWithAppFormat(const QDate &day)
{
    // Noon of the day, local: written back in the local zone, it is the same day.
    return toStringWithAppFormat(day.isValid() ? QDateTime(day, QTime(12, 0)) : QDateTime());
}

QString toStringWithServicesFormat(const QDateTime &date)
{
    return DateFormatterNorvik::NVDateFormatterForCurrentThread().stringFromDate(date);
}

QString toStringWithHourFormat(const QDateTime &date)
{
    if (isMissing(date))
        return missingText;
    return DateFormatterNorvik::NVDateFormatterForHourFormat().stringFromDate(date);
}

QString toStringWithFormat(const QDateTime &date, const QString &format)
{
    if (format.isNull())
        return {};
    if (isMissing(date))
        return missingText;
    // Month and day names in the app's language, whatever the device's.
    static const QLocale portuguese(QLocale::Portuguese, QLocale::Mozambique);
    return DateFormatter(format, portuguese).stringFromDate(date);
}

bool isEqualToDateIgnoringTime(const QDateTime &date, const QDateTime &other)
{
    return date.isValid() && other.isValid() && date.toLocalTime().date() == other.toLocalTime().date();
}

bool isDateToday(const QDateTime &date, const QDateTime &now)
{
    return isEqualToDateIgnoringTime(date, now);
}

QDateTime dateYesterday(const QDateTime &now)
{
    return dateByAddingDays(now, -1);
}

bool isDateYesterday(const QDateTime &date, const QDateTime &now)
{
    return isEqualToDateIgnoringTime(date, dateYesterday(now));
}

QDateTime dateByAddingDays(const QDateTime &date, qint64 days)
{
    return date.toLocalTime().addDays(days);
}

} // namespace DateNorvik
