#include "client/core/BaseWrapper.h"
#include "client/core/OutcomeResolution.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestOutcomeResolutionScope {

// A date as the bank writes it in a record ("...Z", in UTC), read as the models read it.
QDateTime recordDate(const QDateTime &moment)
{
    return BaseWrapper::dateFromString(
        QJsonValue(moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"))));
}

// What the bank's records like a request's own say of it: dated by the bank's clock, which is not the device's,
// and read the same whatever the device's zone.
class TestOutcomeResolution : public QObject
{
    Q_OBJECT

    // The check's answer comes this long after the request was sent.
    static constexpr int checkedAfter = 40;

private Q_SLOTS:
    void cleanupTestCase() { pinTimeZone("UTC"); }

    void madeSince_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QList<int>>(
            "secondsFromSending"); // each record's date on the bank's clock; 0x7fffffff: undated
        QTest::addColumn<bool>("bankClockKnown");
        QTest::addColumn<bool>("keptElsewhere");
        QTest::addColumn<int>("answer"); // 1 made, 0 not made, -1 nobody knows
        const int undated = 0x7fffffff;
        const int margin = int(OutcomeResolution::sendingMarginSeconds);
        const QList<std::tuple<const char *, QList<int>, bool, bool, int>> rows{
            {"none", {}, true, false, 0},
            {"one after it was sent", {2}, true, false, 1},
            {"one at the very moment", {0}, true, false, 1},
            {"one within the margin before", {-margin}, true, false, 1},
            {"one just beyond the margin before, an earlier one", {-margin - 1}, true, false, 0},
            {"one a minute before, an earlier one", {-60}, true, false, 0},
            {"one two minutes before and one after", {-120, 5}, true, false, 1},
            {"one hours before", {-2 * 3600}, true, false, 0},
            {"one at the check", {checkedAfter + margin}, true, false, 1},
            {"one after the check, not of the bank's clock", {checkedAfter + margin + 1}, true, false, -1},
            {"none, what it made maybe kept elsewhere", {}, true, true, -1},
            {"one after it was sent, maybe kept elsewhere too", {2}, true, true, 1},
            {"only an earlier one, what it made maybe kept elsewhere", {-60}, true, true, -1},
            {"an undated one", {undated}, true, false, -1},
            {"none, the bank's clock unknown", {}, false, false, -1},
            {"one after it was sent, the bank's clock unknown", {2}, false, false, -1},
        };
        for (const char *zone : {"UTC", "Africa/Maputo", "America/Sao_Paulo", "Asia/Kathmandu"}) {
            for (const auto &[name, seconds, known, elsewhere, answer] : rows)
                QTest::addRow("%s: %s", zone, name) << QByteArray(zone) << seconds << known << elsewhere << answer;
        }
    }
    void madeSince()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QList<int>, secondsFromSending);
        QFETCH(bool, bankClockKnown);
        QFETCH(bool, keptElsewhere);
        QFETCH(int, answer);
        pinTimeZone(zone);
        // The device's clock is three minutes behind the bank's: a device's time would call an earlier one new.
        const QDateTime bankSent(QDate(2026, 3, 14), QTime(23, 59), Qt::UTC);
        OutcomeResolution::Sending sent{bankSent.addSecs(-180).toLocalTime()};
        if (bankClockKnown) {
            sent.bankAt = bankSent;
            sent.bankCheckedAt = bankSent.addSecs(checkedAfter);
        }
        QList<QDateTime> dates;
        for (const int seconds : secondsFromSending)
            dates.append(seconds == 0x7fffffff ? QDateTime() : recordDate(bankSent.addSecs(seconds)));
        const std::optional<bool> made = OutcomeResolution::madeSince(dates, sent, keptElsewhere);
        QCOMPARE(made ? int(*made) : -1, answer);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestOutcomeResolution)
} // namespace TestOutcomeResolutionScope
#include "TestOutcomeResolution.moc"
