#include "client/core/OutcomeResolution.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestOutcomeResolutionScope {

// What the bank's records like a request's own say of it: dated by the bank's clock, which is not the device's.
class TestOutcomeResolution : public QObject
{
    Q_OBJECT

    // The check's answer comes this long after the request was sent.
    static constexpr int checkedAfter = 40;

private Q_SLOTS:
    void madeSince_data()
    {
        QTest::addColumn<QList<int>>("secondsFromSending"); // each record's date; 0x7fffffff: undated
        QTest::addColumn<bool>("keptElsewhere");
        QTest::addColumn<int>("answer"); // 1 made, 0 not made, -1 nobody knows
        const int undated = 0x7fffffff;
        const int older = int(OutcomeResolution::readingToleranceSeconds) + 1;
        const int clocks = int(OutcomeResolution::clockToleranceSeconds);
        QTest::newRow("none") << QList<int>{} << false << 0;
        QTest::newRow("one after it was sent") << QList<int>{2} << false << 1;
        QTest::newRow("one at the very moment") << QList<int>{0} << false << 1;
        QTest::newRow("one within the clocks' tolerance of the check")
            << QList<int>{checkedAfter + clocks} << false << 1;
        QTest::newRow("an older one only") << QList<int>{-older} << false << 0;
        QTest::newRow("an older one and one after") << QList<int>{-older - 3600, 5} << false << 1;
        QTest::newRow("one shortly before") << QList<int>{-60} << false << -1;
        QTest::newRow("one hours before, maybe another zone's time") << QList<int>{-2 * 3600} << false << -1;
        QTest::newRow("one shortly before and one after") << QList<int>{-60, 5} << false << -1;
        QTest::newRow("one after the check, another zone's time")
            << QList<int>{checkedAfter + clocks + 1} << false << -1;
        QTest::newRow("none, what it made maybe kept elsewhere") << QList<int>{} << true << -1;
        QTest::newRow("one after it was sent, maybe kept elsewhere too") << QList<int>{2} << true << 1;
        QTest::newRow("an undated one") << QList<int>{undated} << false << -1;
    }
    void madeSince()
    {
        QFETCH(QList<int>, secondsFromSending);
        QFETCH(bool, keptElsewhere);
        QFETCH(int, answer);
        const QDateTime sentAt(QDate(2026, 3, 14), QTime(9, 59), Qt::UTC);
        QList<QDateTime> dates;
        for (const int seconds : secondsFromSending)
            dates.append(seconds == 0x7fffffff ? QDateTime() : sentAt.addSecs(seconds).toLocalTime());
        const std::optional<bool> made =
            OutcomeResolution::madeSince(dates, sentAt, sentAt.addSecs(checkedAfter), keptElsewhere);
        QCOMPARE(made ? int(*made) : -1, answer);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestOutcomeResolution)
} // namespace TestOutcomeResolutionScope
#include "TestOutcomeResolution.moc"
