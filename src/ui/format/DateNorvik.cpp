#include "ui/format/DateNorvik.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"
#include "ui/format/DateFormatterNorvik.h"

namespace DateNorvik {

QString toStringWithAppFormat(const QDateTime &date)
{
    if (date == BaseWrapper::distantPast())
        return QStringLiteral("-");
    return DateFormatterNorvik::NVDateFormatterForAppFormat().stringFromDate(date);
}

QString toStringWithServicesFormat(const QDateTime &date)
{
    return DateFormatterNorvik::NVDateFormatterForCurrentThread().stringFromDate(date);
}

QString toStringWithHourFormat(const QDateTime &date)
{
    if (date == BaseWrapper::distantPast())
        return QStringLiteral("-");
    return DateFormatterNorvik::NVDateFormatterForHourFormat().stringFromDate(date);
}

QString toStringWithFormat(const QDateTime &date, const QString &format)
{
    if (format.isNull())
        return {};
    return DateFormatter(format, DateFormatter::namesLocale()).stringFromDate(date);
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
