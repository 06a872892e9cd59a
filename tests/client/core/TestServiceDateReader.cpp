#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/core/BaseWrapper.h"
#include "platform/DateFormatter.h"

#include <QJsonArray>
#include <QTest>

namespace TestServiceDateReaderScope {

// A record that reads its date twice, as models read a movement's dates that are often one instant.
class DatedRecord : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override
    {
        date = dateOrDistantPast(object, QStringLiteral("date"));
        again = dateOrDistantPast(object, QStringLiteral("date"));
    }

    QDateTime date;
    QDateTime again;
};

// A reply of one record per text, parsed as a request parses it.
QList<std::shared_ptr<DatedRecord>> parseRecords(const QStringList &texts)
{
    QJsonArray reply;
    for (const QString &text : texts)
        reply.append(QJsonObject{{QStringLiteral("date"), text}});
    QList<std::shared_ptr<DatedRecord>> records;
    for (const WrapperPtr &model : BaseWrapper::parse(modelClass<DatedRecord>(), reply).value<WrapperList>())
        records.append(std::static_pointer_cast<DatedRecord>(model));
    return records;
}

// The model base reads service dates by position; whatever it reads, it must give the instant the date
// formatter gives for the same text, in zones with and without daylight saving.
class TestServiceDateReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { pinTimeZone("UTC"); }

    void sameInstantAsTheFormatter_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const struct
        {
            const char *name;
            const char *text;
            bool valid;
        } cases[] = {
            {"a date", "2024-05-09T10:12:00.000Z", true},
            {"milliseconds", "2016-07-01T10:20:30.120Z", true},
            {"the first instant of a year", "2024-01-01T00:00:00.000Z", true},
            {"the last instant of a day", "2024-12-31T23:59:59.999Z", true},
            {"a leap day", "2024-02-29T12:00:00.000Z", true},
            {"a day that does not exist", "2023-02-29T12:00:00.000Z", false},
            {"day 31 of April", "2024-04-31T12:00:00.000Z", false},
            {"month 13", "2024-13-01T12:00:00.000Z", false},
            {"hour 24", "2024-05-09T24:00:00.000Z", false},
            {"minute 60", "2024-05-09T10:60:00.000Z", false},
            {"without milliseconds", "2024-05-09T10:12:00Z", false},
            {"without the Z", "2024-05-09T10:12:00.000", false},
            {"a space for the T", "2024-05-09 10:12:00.000Z", false},
            {"a sign in a field", "2024-05-0-T10:12:00.000Z", false},
            {"letters", "abcd-ef-ghTij:kl:mn.opqZ", false},
            {"another order", "09-05-2024T10:12:00.000Z", false},
            {"empty", "", false},
            // Europe/Lisbon moves from 01:00 to 02:00 on 31 March 2024 and back on 27 October.
            {"in the spring gap", "2024-03-31T01:30:00.000Z", true},
            {"just before the gap", "2024-03-31T00:59:59.999Z", true},
            {"just after the gap", "2024-03-31T02:00:00.000Z", true},
            {"in the autumn overlap", "2024-10-27T01:30:00.000Z", true},
            {"after the overlap", "2024-10-27T02:00:00.000Z", true},
        };
        for (const QByteArray &zone : {QByteArray("Europe/Lisbon"), QByteArray("Africa/Maputo")}) {
            for (const auto &row : cases) {
                QTest::addRow("%s, %s", zone.constData(), row.name)
                    << zone << QString::fromLatin1(row.text) << row.valid;
            }
        }
    }
    void sameInstantAsTheFormatter()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        pinTimeZone(zone);
        const QDateTime expected =
            DateFormatter(BaseWrapper::serviceDateFormat, DateFormatter::namesLocale()).dateFromString(text);
        const QDateTime read = BaseWrapper::dateFromString(QJsonValue(text));
        QCOMPARE(read.isValid(), expected.isValid());
        if (!expected.isValid())
            return;
        QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(read.timeSpec(), expected.timeSpec());
        QCOMPARE(read.date(), expected.date());
        QCOMPARE(read.time(), expected.time());
        QCOMPARE(read.isValid(), valid);
    }

    // Dates read while a reply is parsed are remembered by their text; each must be exactly what reading
    // that text alone gives, the distant past included.
    void repliesReadTheirDatesAsTheTextsAlone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one instant repeated")
            << QByteArray("Europe/Lisbon")
            << QStringList{"2024-05-09T10:12:00.000Z", "2024-05-09T10:12:00.000Z", "2024-05-09T10:12:00.000Z"};
        // Europe/Lisbon moves from 01:00 to 02:00 on 31 March 2024 and back on 27 October.
        QTest::newRow("across the spring change")
            << QByteArray("Europe/Lisbon")
            << QStringList{"2024-03-31T00:59:59.999Z", "2024-03-31T01:30:00.000Z", "2024-03-31T02:00:00.000Z",
                           "2024-03-31T00:59:59.999Z", "2024-03-31T01:30:00.000Z"};
        // 01:30 happens twice that night; which of the two a text reads as is the C library's guess from the
        // time read before it, read cached or not, so it is read once here after a summer time.
        QTest::newRow("across the autumn change")
            << QByteArray("Europe/Lisbon")
            << QStringList{"2024-10-27T00:30:00.000Z", "2024-10-27T01:30:00.000Z", "2024-10-27T02:00:00.000Z",
                           "2024-10-27T00:30:00.000Z", "2024-10-27T02:00:00.000Z"};
        QTest::newRow("the distant past")
            << QByteArray("Africa/Maputo")
            << QStringList{"",           "2023-02-29T12:00:00.000Z", "2024-05-09T10:12:00.000Z", "",
                           "not a date", "2023-02-29T12:00:00.000Z"};
        QStringList many; // more texts than are remembered, each read again after the others
        for (int round = 0; round < 2; ++round) {
            for (int hour = 0; hour < 20; ++hour)
                many.append(QStringLiteral("2024-03-31T%1:15:00.000Z").arg(hour, 2, 10, QLatin1Char('0')));
        }
        QTest::newRow("more texts than are remembered") << QByteArray("Europe/Lisbon") << many;
    }
    void repliesReadTheirDatesAsTheTextsAlone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, texts);
        pinTimeZone(zone);
        const QList<std::shared_ptr<DatedRecord>> records = parseRecords(texts);
        QCOMPARE(records.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QDateTime alone = BaseWrapper::dateFromString(QJsonValue(texts[i]));
            if (!alone.isValid())
                alone = BaseWrapper::distantPast();
            for (const QDateTime &read : {records[i]->date, records[i]->again}) {
                QCOMPARE(read, alone);
                QCOMPARE(read.timeSpec(), alone.timeSpec());
                QCOMPARE(read.offsetFromUtc(), alone.offsetFromUtc());
                QCOMPARE(read.date(), alone.date());
                QCOMPARE(read.time(), alone.time());
            }
        }
    }

    // Nothing read in one reply carries over to the next: the zone may have changed between them.
    void aReplyReadsInTheZoneOfItsOwnTime()
    {
        const QStringList texts{"2024-07-01T12:00:00.000Z"};
        pinTimeZone("Europe/Lisbon");
        const qint64 lisbon = parseRecords(texts).first()->date.toMSecsSinceEpoch();
        pinTimeZone("Africa/Maputo");
        const qint64 maputo = parseRecords(texts).first()->date.toMSecsSinceEpoch();
        QCOMPARE(lisbon - maputo, qint64(3600'000));
    }

    // Any other format still goes to the formatter.
    void otherFormats()
    {
        pinTimeZone("Africa/Maputo");
        QCOMPARE(BaseWrapper::dateFromString(QJsonValue(QStringLiteral("2024-05-09T10:12:00.000Z")),
                                             QStringLiteral("yyyy-MM-dd"))
                     .isValid(),
                 false);
        QCOMPARE(BaseWrapper::dateFromString(QJsonValue(QStringLiteral("09-05-24")), QStringLiteral("dd-MM-yy")).date(),
                 QDate(2024, 5, 9));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestServiceDateReader)
} // namespace TestServiceDateReaderScope
#include "TestServiceDateReader.moc"
