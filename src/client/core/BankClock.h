#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <optional>

struct HttpResponse;

// The bank's clock as its replies state it (their Date header), against the device's. The bank dates its records
// by its own clock, which may be minutes away from the device's: a moment of the device is read on the bank's
// clock by the offset the latest reply stated. A Date is written in whole seconds when the bank made the reply,
// so the offset read is up to a second, and the reply's way to the device, behind the bank's clock.
//
// It is also the bank's calendar: every day the app decides or sends (a transfer's day, whether it runs now or is
// kept as an order) is the bank's, in the bank's time zone, whatever the device's zone and however far its clock.
class BankClock
{
public:
    // Takes the offset of the reply's Date from the device's time when its headers arrived; a reply without a
    // readable Date changes nothing.
    void heard(const HttpResponse &response);
    // The device's moment on the bank's clock, in UTC; none until a reply has stated it.
    std::optional<QDateTime> bankTime(const QDateTime &deviceTime) const;

    // The bank's time zone. Mozambique keeps UTC+2 all year: without the system's zone data that offset stands in.
    static const QTimeZone &zone();
    // The bank's time at the device's moment, in the bank's zone: on its clock as heard, before any reply on the
    // device's.
    QDateTime now(const QDateTime &deviceTime = QDateTime::currentDateTimeUtc()) const;
    // The bank's day at the device's moment.
    QDate today(const QDateTime &deviceTime = QDateTime::currentDateTimeUtc()) const { return now(deviceTime).date(); }
    // A moment as a service date the bank reads: its wall clock in the bank's zone, the "Z" a plain letter.
    static QString serviceDate(const QDateTime &moment);

    // An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"), in UTC; invalid for any other text.
    static QDateTime httpDate(const QByteArray &text);

private:
    std::optional<qint64> m_offsetMilliseconds;
    // The last Date, as it came and as read (milliseconds since the epoch; none unreadable): the replies of one
    // second share it.
    QByteArray m_lastDate;
    std::optional<qint64> m_lastStated;
};
