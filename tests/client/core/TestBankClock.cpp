#include "client/core/BankClock.h"
#include "platform/http/HttpResponse.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace TestBankClockScope {

HttpResponse replyDated(const QByteArray &name, const QByteArray &date, const QDateTime &receivedAt)
{
    HttpResponse response;
    response.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}, {name, date}};
    response.receivedAt = receivedAt.toMSecsSinceEpoch();
    return response;
}

// The bank's clock read from its replies' Date: a moment of the device is read on the bank's clock, whatever the
// device's zone and however far its clock is from the bank's.
class TestBankClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { pinTimeZone("UTC"); }

    void anHttpDateIsReadInUtc_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDateTime>("read");
        const QDateTime moment(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
        QTest::newRow("the IMF form") << QByteArray("UTC") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << moment;
        QTest::newRow("the IMF form, in another zone")
            << QByteArray("Africa/Maputo") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << moment;
        // 01:30 does not exist in Lisbon that night: the clocks went from 01:00 to 02:00.
        QTest::newRow("a time a daylight-saving change skips where the device is")
            << QByteArray("Europe/Lisbon") << QByteArray("Sun, 26 Mar 2023 01:30:00 GMT")
            << QDateTime(QDate(2023, 3, 26), QTime(1, 30), Qt::UTC);
        QTest::newRow("blanks around it")
            << QByteArray("UTC") << QByteArray(" Sun, 06 Nov 1994 08:49:37 GMT ") << moment;
        QTest::newRow("the obsolete RFC 850 form")
            << QByteArray("UTC") << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << QDateTime();
        QTest::newRow("another zone than GMT")
            << QByteArray("UTC") << QByteArray("Sun, 06 Nov 1994 08:49:37 CAT") << QDateTime();
        QTest::newRow("no date") << QByteArray("UTC") << QByteArray("soon") << QDateTime();
        QTest::newRow("a day that does not exist")
            << QByteArray("UTC") << QByteArray("Sun, 31 Nov 1994 08:49:37 GMT") << QDateTime();
    }
    void anHttpDateIsReadInUtc()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, text);
        QFETCH(QDateTime, read);
        pinTimeZone(zone);
        const QDateTime date = BankClock::httpDate(text);
        QCOMPARE(date, read);
        if (read.isValid())
            QCOMPARE(date.timeSpec(), Qt::UTC);
    }

    // The device's clock behind or ahead of the bank's: the send's moment on the bank's clock is the device's moved
    // by the offset the latest reply stated.
    void aMomentIsReadOnTheBanksClock_data()
    {
        QTest::addColumn<int>("bankAheadSeconds");
        for (const int seconds : {-300, -180, 0, 180, 300})
            QTest::addRow("the bank's clock %+d s from the device's", seconds) << seconds;
    }
    void aMomentIsReadOnTheBanksClock()
    {
        QFETCH(int, bankAheadSeconds);
        pinTimeZone("Africa/Maputo");
        BankClock clock;
        const QDateTime sent = QDateTime(QDate(2026, 3, 14), QTime(9, 59, 30)); // on the device's clock, local
        QCOMPARE(clock.bankTime(sent), std::nullopt);
        // An earlier reply, before the bank's clock was moved, says nothing once a later one has come.
        const QDateTime received = sent.addSecs(12);
        clock.heard(replyDated("Date", "Sat, 14 Mar 2026 07:00:00 GMT", received.addSecs(-30)));
        const QDateTime bankReceived = received.toUTC().addSecs(bankAheadSeconds);
        clock.heard(replyDated("date", bankReceived.toString(u"ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1(), received));
        QCOMPARE(clock.bankTime(sent), sent.toUTC().addSecs(bankAheadSeconds));
        QCOMPARE(clock.bankTime(sent)->timeSpec(), Qt::UTC);
        // A reply without a readable Date leaves the clock as it was.
        clock.heard(replyDated("Date", "soon", received.addSecs(5)));
        clock.heard(replyDated("Server", "norvik", received.addSecs(6)));
        QCOMPARE(clock.bankTime(sent), sent.toUTC().addSecs(bankAheadSeconds));
    }

    // The bank's day and the dates sent are its own, in Maputo, whatever the device's zone: near midnight at the
    // bank, the device a day ahead (Tokyo) or behind (São Paulo); before any reply by the device's clock, after one
    // by the bank's, here two days behind the device's.
    void theDayIsTheBanks_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("bankNow");
        QTest::addColumn<bool>("heard");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("written");
        const QDateTime late(QDate(2026, 12, 17), QTime(21, 40), Qt::UTC);  // 23:40 at the bank
        const QDateTime early(QDate(2026, 12, 17), QTime(22, 20), Qt::UTC); // 00:20 of the 18th at the bank
        for (const char *zone : {"Asia/Tokyo", "America/Sao_Paulo"}) {
            for (const bool heard : {false, true}) {
                const char *clock = heard ? "the bank's clock heard" : "no reply";
                QTest::addRow("%s, 23:40 at the bank, %s", zone, clock)
                    << QByteArray(zone) << late << heard << QDate(2026, 12, 17)
                    << QStringLiteral("2026-12-17T23:40:00.000Z");
                QTest::addRow("%s, 00:20 at the bank, %s", zone, clock)
                    << QByteArray(zone) << early << heard << QDate(2026, 12, 18)
                    << QStringLiteral("2026-12-18T00:20:00.000Z");
            }
        }
    }
    void theDayIsTheBanks()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, bankNow);
        QFETCH(bool, heard);
        QFETCH(QDate, today);
        QFETCH(QString, written);
        pinTimeZone(zone);
        BankClock clock;
        const QDateTime device = heard ? bankNow.addDays(2) : bankNow;
        if (heard) {
            const QByteArray date = QLocale::c().toString(bankNow, u"ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
            clock.heard(replyDated("Date", date, device));
        }
        QCOMPARE(clock.today(device), today);
        QCOMPARE(clock.now(device), bankNow);
        QCOMPARE(BankClock::serviceDate(clock.now(device)), written);
        // A moment held in the device's zone is written on the bank's wall clock all the same.
        QCOMPARE(BankClock::serviceDate(bankNow.toTimeZone(QTimeZone(zone))), written);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestBankClock)
} // namespace TestBankClockScope
#include "TestBankClock.moc"
