/*
 * Checks how dates are written, read, compared and moved in the calendar of the local time zone.
 * QtTest first runs a slot ending in _data to build a table, then calls the slot of the same name
 * once per row, which fetches its columns with QFETCH. Two process-wide settings steer the
 * results: the default locale, reset around each run by init() and cleanup(), and the local time
 * zone, which a test must pin before it builds or converts a local time. A missing date and the
 * distant past both come out as a dash on screen.
 */
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"
#include "ui/format/DateFormatterNorvik.h"
#include "ui/format/DateNorvik.h"

#include <QLocale>
#include <QTest>
#include <QThread>

namespace TestDateNorvikScope {

using namespace Qt::StringLiterals;
using namespace DateNorvik;

// Maputo is never at UTC, so mixing up UTC and local time shows there in any season. Lisbon equals
// UTC in winter, but its clock changes give days of 23 and 25 hours.
const QByteArray maputo = "Africa/Maputo"; // UTC+2 all year
const QByteArray lisbon = "Europe/Lisbon"; // UTC+0, summer time UTC+1

// QtTest pairs a test with its table by name, so x() and x_data() must be renamed together. As a
// Q_OBJECT class defined in a .cpp, it also needs the .moc include that ends the file.
class TestDateNorvik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void serviceDateOfAnInstant_data();
    void serviceDateOfAnInstant();
    void serviceDateRoundTrip_data();
    void serviceDateRoundTrip();
    void screenFormats();
    void distantPastIsADash_data();
    void distantPastIsADash();
    void fixedFormatsIgnoreTheDeviceLocale();
    void freePattern_data();
    void freePattern();
    void sameDay_data();
    void sameDay();
    void addingDaysKeepsTheWallClock_data();
    void addingDaysKeepsTheWallClock();
    void formattersArePerThread();
};

// Runs before each row but after the table is built, so test bodies can count on the C locale
// while the _data slots can't.
void TestDateNorvik::init()
{
    QLocale::setDefault(QLocale::c());
}

// QtTest calls this after a failed check too, so the Arabic default set in
// fixedFormatsIgnoreTheDeviceLocale() doesn't reach the next test.
void TestDateNorvik::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestDateNorvik::serviceDateOfAnInstant_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("text");

    // Both instants are given in UTC, so building these rows doesn't depend on the zone in force.
    const QDateTime winter(QDate(2016, 1, 15), QTime(12, 0, 0, 250), Qt::UTC);
    const QDateTime summer(QDate(2016, 7, 1), QTime(23, 5, 9, 120), Qt::UTC);
    QTest::newRow("Maputo winter") << maputo << winter << "2016-01-15T14:00:00.250Z";
    QTest::newRow("Lisbon winter") << lisbon << winter << "2016-01-15T12:00:00.250Z";
    // 23:05:09.120 UTC plus two hours is 01:05:09.120 on 2 July; Lisbon's summer hour gives
    // 00:05:09.120, also past midnight.
    QTest::newRow("Maputo summer, next day") << maputo << summer << "2016-07-02T01:05:09.120Z";
    QTest::newRow("Lisbon summer, next day") << lisbon << summer << "2016-07-02T00:05:09.120Z";
}

void TestDateNorvik::serviceDateOfAnInstant()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(QString, text);
    pinTimeZone(zone);
    // The server reads local wall-clock time followed by a plain "Z".
    QCOMPARE(toStringWithServicesFormat(instant), text);
}

void TestDateNorvik::serviceDateRoundTrip_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("instant");

    const auto utc = [](int month, int day, QTime time) { return QDateTime(QDate(2016, month, day), time, Qt::UTC); };
    // The text is a local time in spite of its "Z": 14:05 in Maputo is 12:05 UTC.
    QTest::newRow("Maputo") << maputo << "2016-03-01T14:05:09.120Z" << utc(3, 1, QTime(12, 5, 9, 120));
    QTest::newRow("Lisbon winter") << lisbon << "2016-03-01T14:05:09.120Z" << utc(3, 1, QTime(14, 5, 9, 120));
    QTest::newRow("Lisbon summer") << lisbon << "2016-08-31T23:59:59.999Z" << utc(8, 31, QTime(22, 59, 59, 999));
    // Lisbon's clocks jump from 01:00 to 02:00 on this day, so 02:00 is the first moment of summer
    // time, which is 01:00 UTC.
    QTest::newRow("Lisbon after summer time") << lisbon << "2016-03-27T02:00:00.000Z" << utc(3, 27, QTime(1, 0));
    // Taking off two hours moves the instant back to the previous day, 22:00 on 30 December.
    QTest::newRow("Maputo midnight") << maputo << "2016-12-31T00:00:00.000Z" << utc(12, 30, QTime(22, 0));
}

void TestDateNorvik::serviceDateRoundTrip()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    QFETCH(QDateTime, instant);
    pinTimeZone(zone);
    const QDateTime read = DateFormatterNorvik::NVDateFormatterForCurrentThread().dateFromString(text);
    QVERIFY(read.isValid());
    // Taking the "Z" for UTC would fail here by two hours in Maputo and by one in summer Lisbon.
    QCOMPARE(read.toUTC(), instant);
    QCOMPARE(toStringWithServicesFormat(read), text);
}

void TestDateNorvik::screenFormats()
{
    pinTimeZone(lisbon);
    const QDateTime afternoon(QDate(2016, 3, 1), QTime(14, 5, 9));
    QCOMPARE(toStringWithAppFormat(afternoon), "01-03-16");
    QCOMPARE(toStringWithHourFormat(afternoon), "14:05");
    // Hours run from 00 to 23 with a leading zero, so seven minutes past midnight isn't 12:07.
    QCOMPARE(toStringWithHourFormat(QDateTime(QDate(2016, 3, 1), QTime(0, 7))), "00:07");
    // The reply parser reads a missing date as an invalid one.
    QCOMPARE(toStringWithAppFormat(QDateTime()), "-");
    QCOMPARE(toStringWithHourFormat(QDateTime()), "-");
}

void TestDateNorvik::distantPastIsADash_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("hour");

    // Written plainly, year one shows the zone's historic offset: "01-01-01" "02:10" in Maputo, "31-12--1"
    // "20:53" in Sao Paulo.
    const QByteArray saoPaulo = "America/Sao_Paulo";
    // Sao Paulo lies west of UTC, so this instant falls on the last day of the year before; Qt has
    // no year 0 and counts that year as -1.
    const QDateTime past = BaseWrapper::distantPast();
    for (const QByteArray &zone : {maputo, saoPaulo, lisbon}) {
        pinTimeZone(zone); // the local-time row belongs to its zone
        QTest::addRow("%s: distant past", zone.constData()) << zone << past << "-"
                                                            << "-";
        // A local QDateTime stands for a wall-clock reading, so the row carries its zone along for
        // the test body to pin again before it compares.
        QTest::addRow("%s: the same instant in local time", zone.constData()) << zone << past.toLocalTime() << "-"
                                                                              << "-";
    }
    // Only a minute past the marker the date is written normally: 02:10 in Maputo becomes 02:11.
    // The dash therefore can't be given to the whole of year one.
    const QDateTime nextMinute = past.addSecs(60);
    QTest::newRow("Maputo: a minute later is a date") << maputo << nextMinute << "01-01-01"
                                                      << "02:11";
}

void TestDateNorvik::distantPastIsADash()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, date);
    QFETCH(QString, app);
    QFETCH(QString, hour);
    pinTimeZone(zone);
    QCOMPARE(toStringWithAppFormat(date), app);
    QCOMPARE(toStringWithHourFormat(date), hour);
}

void TestDateNorvik::fixedFormatsIgnoreTheDeviceLocale()
{
    pinTimeZone(maputo);
    // Set after init() has chosen the C locale. A formatter following the default locale would now
    // write digits other than 0 to 9 and fail the checks below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); // Arabic-Indic digits
    const QDateTime evening(QDate(2016, 3, 1), QTime(21, 5, 9, 120));
    QCOMPARE(toStringWithServicesFormat(evening), "2016-03-01T21:05:09.120Z");
    QCOMPARE(toStringWithHourFormat(evening), "21:05");
    QCOMPARE(toStringWithFormat(evening, u"dd-MM-yyyy HH:mm"_s), "01-03-2016 21:05");
    // Reading has to ignore the default locale as well, or service dates would fail to parse on
    // such a device.
    QCOMPARE(DateFormatterNorvik::NVDateFormatterForCurrentThread().dateFromString(u"2016-03-01T21:05:09.120Z"_s),
             evening);
}

void TestDateNorvik::freePattern_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    const QDateTime newYearsEve(QDate(2014, 12, 31), QTime(10, 15)); // in week 1 of 2015
    QTest::newRow("day month year") << newYearsEve << "dd-MM-yyyy"
                                    << "31-12-2014";
    QTest::newRow("card validity") << newYearsEve << "MM/yy"
                                   << "12/14";
    // In Unicode date patterns YYYY is the week-based year, which would give 2015 here; the
    // expected text has 2014. The quoted slashes and blanks are copied as they stand, and the
    // short month keeps its full stop.
    QTest::newRow("week-based year written as the calendar year, Portuguese month")
        << newYearsEve << "dd'/'MMM '/'YYYY'   'HH:mm"
        << "31/dez. /2014   10:15";
    // The default locale is C while the test runs, so the Portuguese month name can't come from
    // it.
    QTest::newRow("full Portuguese month") << newYearsEve << "dd-MMMM-yyyy"
                                           << "31-dezembro-2014";
    // Without a pattern the result is a null string, not the dash that stands for a missing date.
    QTest::newRow("null pattern") << newYearsEve << QString() << QString();
    QTest::newRow("no date") << QDateTime() << "dd-MM-yyyy"
                             << "-";
    QTest::newRow("distant past") << BaseWrapper::distantPast() << "MM/yy"
                                  << "-";
}

void TestDateNorvik::freePattern()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    const QString written = toStringWithFormat(date, pattern);
    QCOMPARE(written, text);
    // QString treats null and empty as equal, so the comparison above can't tell them apart and
    // nullness is checked by itself.
    QCOMPARE(written.isNull(), text.isNull());
}

void TestDateNorvik::sameDay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<bool>("sameDay");

    for (const QByteArray &zone : {maputo, lisbon}) {
        pinTimeZone(zone);             // the rows' local times belong to their zone
        const QDate day(2016, 10, 30); // Lisbon leaves summer time at 02:00
        // In Lisbon these two times are 24 hours and 59 minutes apart, because the day has 25
        // hours, yet they share a calendar day.
        QTest::addRow("%s: first and last minute", zone.constData())
            << zone << QDateTime(day, QTime(0, 0)) << QDateTime(day, QTime(23, 59)) << true;
        // One minute apart, but on different days: elapsed time must not decide.
        QTest::addRow("%s: across midnight", zone.constData())
            << zone << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(-1), QTime(23, 59)) << false;
        QTest::addRow("%s: same day of another year", zone.constData())
            << zone << QDateTime(day, QTime(12, 0)) << QDateTime(day.addYears(1), QTime(12, 0)) << false;
        // Two invalid dates are not the same day, even though QDateTime compares them as equal.
        QTest::addRow("%s: no date", zone.constData()) << zone << QDateTime() << QDateTime() << false;
    }
    // 23:30 UTC is already the next day in Maputo, still the same day in Lisbon (winter).
    const QDateTime lateUtc(QDate(2016, 1, 15), QTime(23, 30), Qt::UTC);
    // Noon UTC is 14:00 on the 15th in Maputo, while 23:30 UTC is 01:30 on the 16th.
    const QDateTime noonUtc(QDate(2016, 1, 15), QTime(12, 0), Qt::UTC);
    QTest::newRow("Maputo: local calendar") << maputo << lateUtc << noonUtc << false;
    QTest::newRow("Lisbon: local calendar") << lisbon << lateUtc << noonUtc << true;
}

void TestDateNorvik::sameDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(bool, sameDay);
    pinTimeZone(zone);
    QCOMPARE(isEqualToDateIgnoringTime(first, second), sameDay);
    QCOMPARE(isEqualToDateIgnoringTime(second, first), sameDay);
    // The second date takes the place of today, which keeps the result independent of the real
    // clock.
    QCOMPARE(isDateToday(first, second), sameDay);
}

void TestDateNorvik::addingDaysKeepsTheWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<int>("hours"); // real time from noon on 26 March 2016 to the moved date

    QTest::newRow("Maputo forward") << maputo << qint64(1) << 24;
    // The night of 27 March skips the hour from 01:00 to 02:00, so noon to noon is 23 hours.
    // Adding 24 hours would land on 13:00.
    QTest::newRow("Lisbon over the short day") << lisbon << qint64(1) << 23;
    QTest::newRow("Lisbon backward") << lisbon << qint64(-1) << -24;
    // The week contains the same skipped hour: 7 * 24 - 1 = 167 hours.
    QTest::newRow("Lisbon a week") << lisbon << qint64(7) << 7 * 24 - 1;
}

void TestDateNorvik::addingDaysKeepsTheWallClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, days);
    QFETCH(int, hours);
    pinTimeZone(zone);
    const QDateTime noon(QDate(2016, 3, 26), QTime(12, 0));
    const QDateTime moved = dateByAddingDays(noon, days);
    // Converted to local time first, so the check holds whichever time spec the moved date
    // carries.
    QCOMPARE(moved.toLocalTime().date(), noon.date().addDays(days));
    QCOMPARE(moved.toLocalTime().time(), QTime(12, 0));
    QCOMPARE(noon.secsTo(moved), qint64(hours) * 3600);
}

void TestDateNorvik::formattersArePerThread()
{
    const DateFormatter *mainFormatter = &DateFormatterNorvik::NVDateFormatterForCurrentThread();
    // A second call in the same thread must return the same object, not a new one.
    QCOMPARE(&DateFormatterNorvik::NVDateFormatterForCurrentThread(), mainFormatter);
    QCOMPARE(mainFormatter->dateFormat(), "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'");
    QCOMPARE(DateFormatterNorvik::NVDateFormatterForAppFormat().dateFormat(), "dd-MM-yy");
    QCOMPARE(DateFormatterNorvik::NVDateFormatterForHourFormat().dateFormat(), "HH:mm");
    const DateFormatter *otherFormatter = nullptr;
    QThread *thread =
        QThread::create([&] { otherFormatter = &DateFormatterNorvik::NVDateFormatterForCurrentThread(); });
    thread->start();
    // The lambda writes a local variable of this slot through a reference, so the pointer may be
    // read only once the thread has finished.
    QVERIFY(thread->wait(5000));
    // QThread::create() leaves the thread object to its caller.
    delete thread;
    // Only the addresses are compared. The other formatter belongs to a thread that has ended, so
    // it must not be used here.
    QVERIFY(otherFormatter != mainFormatter);
}

NORVIK_TEST_GUILESS_MAIN(TestDateNorvik)
} // namespace TestDateNorvikScope
#include "TestDateNorvik.moc"
