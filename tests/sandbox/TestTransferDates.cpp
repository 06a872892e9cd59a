// The day of a transfer, through HTTPS as the app calls: a date with an offset is read in the bank's own time zone
// (the stand-in runs in Maputo's here, two hours ahead of UTC).
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <ctime>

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
    void initTestCase()
    {
        qputenv("TZ", "Africa/Maputo");
        tzset();
        QVERIFY(m_stand.listen());
    }

    void init()
    {
        m_stand.reset(maria);
        m_stand.bank().sessions().setClock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        m_stand.useSession(m_stand.bank().openSession(maria).token);
    }

    // A transfer's day is the bank's: an offset is turned into the bank's time, a "Z" is the device's wall clock as
    // written. A later day schedules the transfer, which a scheduled transfer (type 3) needs; today runs it now.
    void dayIsTheBanks_data()
    {
        QTest::addColumn<QString>("beginDate");
        QTest::addColumn<bool>("later");
        QTest::newRow("just after midnight here") << "2026-12-17T00:30:00+02:00" << true;
        QTest::newRow("before midnight an hour west") << "2026-12-16T23:30:00+01:00" << true;
        QTest::newRow("tomorrow five hours east, today here") << "2026-12-17T01:30:00+05:00" << false;
        QTest::newRow("wall clock of tomorrow") << "2026-12-17T00:30:00Z" << true;
        QTest::newRow("wall clock of today") << "2026-12-16T23:30:00Z" << false;
    }
    void dayIsTheBanks()
    {
        QFETCH(QString, beginDate);
        QFETCH(bool, later);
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
