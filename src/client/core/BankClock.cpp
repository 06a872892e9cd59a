/*
 * Keeps the offset between the device's clock and the Date header of replies, and applies it to
 * moments of the device. heard() stores the offset, bankTime() adds it in UTC, and now() moves the
 * result into the bank's zone, starting from the device's own time while no offset exists.
 */
#include "client/core/BankClock.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"
#include "platform/http/HttpResponse.h"

#include <QLocale>

void BankClock::heard(const HttpResponse &response)
{
    // With an arrival time of 0, the offset would become the whole stated epoch time.
    if (response.receivedAt == 0)
        return;
    for (const auto &[name, value] : response.headers) {
        if (name.compare("Date", Qt::CaseInsensitive) != 0)
            continue;
        // A repeated text skips the parsing, yet the offset below is still taken anew from this
        // reply's arrival.
        if (value != m_lastDate) {
            m_lastDate = value;
            const QDateTime stated = httpDate(value);
            m_lastStated = stated.isValid() ? std::optional(stated.toMSecsSinceEpoch()) : std::nullopt;
        }
        // Stated 12:00:05 and received 12:00:02 give +3000, which bankTime() adds.
        if (m_lastStated)
            m_offsetMilliseconds = *m_lastStated - response.receivedAt;
        return;
    }
}

std::optional<QDateTime> BankClock::bankTime(const QDateTime &deviceTime) const
{
    if (!m_offsetMilliseconds || !deviceTime.isValid())
        return std::nullopt;
    return deviceTime.toUTC().addMSecs(*m_offsetMilliseconds);
}

const QTimeZone &BankClock::zone()
{
    static const QTimeZone bank = [] {
        const QTimeZone named(QByteArrayLiteral("Africa/Maputo"));
        return named.isValid() ? named : QTimeZone(2 * 60 * 60);
    }();
    return bank;
}

QDateTime BankClock::now(const QDateTime &deviceTime) const
{
    return bankTime(deviceTime).value_or(deviceTime).toTimeZone(zone());
}

QString BankClock::serviceDate(const QDateTime &moment)
{
    DateFormatter formatter(BaseWrapper::serviceDateFormat);
    formatter.setTimeZone(zone());
    return formatter.stringFromDate(moment);
}

QDateTime BankClock::httpDate(const QByteArray &text)
{
    // "ddd, dd MMM yyyy HH:mm:ss GMT", read as day and time apart: read whole, it would be a local time, and one
    // that a daylight-saving change skips would not exist. The names are English whatever the device's language.
    const QList<QByteArray> parts = text.trimmed().split(' ');
    // A doubled space inside the text yields an empty seventh part, so such a date is refused.
    if (parts.size() != 6 || parts.at(5) != "GMT")
        return {};
    const QLocale c = QLocale::c();
    const QDate day = c.toDate(QString::fromLatin1(parts.mid(0, 4).join(' ')), QStringLiteral("ddd, dd MMM yyyy"));
    const QTime time = c.toTime(QString::fromLatin1(parts.at(4)), QStringLiteral("HH:mm:ss"));
    return day.isValid() && time.isValid() ? QDateTime(day, time, Qt::UTC) : QDateTime();
}
