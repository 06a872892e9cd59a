// The day of a transfer, through HTTPS as the app calls: the bank's day, and a date with an offset, are the bank's
// own time zone's (Maputo's, two hours ahead of UTC), whatever the process's.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestTransferDatesScope {

using namespace DemoCustomers;
const QString group = QStringLiteral("G1001");

class TestTransferDates : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    SandboxHttps::Answer transfer(int type, const QString &beginDate)
    {
        return m_stand.call("POST", QStringLiteral("transfers"),
                            {{QStringLiteral("type"), type},
                             {QStringLiteral("originAccount"), QStringLiteral("A1001")},
                             {QStringLiteral("genericDestination"), QStringLiteral("00012345678902")},
                             {QStringLiteral("amount"), QStringLiteral("10")},
                             {QStringLiteral("beginDate"), beginDate}});
    }

    qsizetype transfers() { return m_stand.bank().transfers().transfers.of(group).size(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }
    void cleanupTestCase() { pinTimeZone("UTC"); }

    void init()
    {
        m_stand.reset(maria);
        m_stand.useSession(m_stand.bank().openSession(maria).token);
    }

    // A transfer's day is the bank's, on the 16th in Maputo all day long whatever the process's zone (Tokyo is a day
    // ahead near the bank's midnight, São Paulo a day behind just after it): an offset is turned into the bank's
    // time, a "Z" is the bank's wall clock as written. A later day schedules the transfer, which a scheduled transfer
    // (type 3) needs; today runs it now.
    void dayIsTheBanks_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("bankTime");
        QTest::addColumn<QString>("beginDate");
        QTest::addColumn<bool>("later");
        for (const char *zone : {"Africa/Maputo", "Asia/Tokyo", "America/Sao_Paulo"}) {
            for (const QTime &time : {QTime(0, 10), QTime(12, 0), QTime(23, 50)}) {
                const auto row = [zone, time](const char *name) -> QTestData & {
                    return QTest::addRow("%s, %s at the bank, %s", zone, qPrintable(time.toString(u"HH:mm")), name)
                        << QByteArray(zone) << time;
                };
                row("just after midnight here") << "2026-12-17T00:30:00+02:00" << true;
                row("before midnight an hour west") << "2026-12-16T23:30:00+01:00" << true;
                row("tomorrow five hours east, today here") << "2026-12-17T01:30:00+05:00" << false;
                row("wall clock of tomorrow") << "2026-12-17T00:30:00Z" << true;
                row("wall clock of today") << "2026-12-16T23:30:00Z" << false;
            }
        }
    }
    void dayIsTheBanks()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, bankTime);
        QFETCH(QString, beginDate);
        QFETCH(bool, later);
        pinTimeZone(zone);
        m_stand.bank().sessions().stopClock(QDateTime(QDate(2026, 12, 16), bankTime, SandboxSessions::zone()));
        for (const int type : {1, 3}) {
            const qsizetype before = transfers();
            const qsizetype scheduled = m_stand.bank().transfers().scheduledOf(group);
            const bool taken = type != 3 || later;
            QCOMPARE(transfer(type, beginDate).status, taken ? 200 : 400);
            QCOMPARE(transfers(), before + (taken ? 1 : 0));
            QCOMPARE(m_stand.bank().transfers().scheduledOf(group), scheduled + (later ? 1 : 0));
        }
    }
};

NORVIK_TEST_MAIN(TestTransferDates)
} // namespace TestTransferDatesScope
#include "TestTransferDates.moc"
