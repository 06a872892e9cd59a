/*
 * Books a meeting with a POST whose two values travel in the query. No resolution is given for a
 * lost answer, only the key of a text for an unknown outcome.
 */
#include "client/requests/profile/ScheduleManagerService.h"

#include <QDateTime>

ScheduleManagerService::ScheduleManagerService(const QDateTime &meetingDate, const QString &observations)
    : Service({.method = POST,
               .path = QStringLiteral("customer/interactions/meeting"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Meeting.Msg")})
{
    // Always keeps the date in the query even when its text is empty.
    setQueryField(QStringLiteral("meetingDate"), BaseWrapper::dateToString(meetingDate), Always);
    setQueryField(QStringLiteral("observations"), observations);
}
