/*
 * Checks the texts shown for conversations, transfers, payment regularity and dates, along with
 * e-mail validation and the list of branch names. Most tests feed a table of inputs to one builder
 * function and compare the whole text. Codes past the end of a table give a null string. The day
 * labels depend on the pinned time zone and on a "now" passed in by the test, so the real clock
 * plays no part.
 */
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include "client/models/accounts/BankBranchWrapper.h"
#include "platform/NVLocalized.h"
#include "ui/format/ArrayNorvik.h"
#include "ui/format/NVPeriodicity.h"
#include "ui/format/NVUtils.h"

#include <QTest>

namespace TestNVUtilsScope {

using namespace Qt::StringLiterals;
using namespace NVUtils;

class TestNVUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversationTypes_data();
    void conversationTypes();
    void transferTypes_data();
    void transferTypes();
    void periodicity();
    void regularity_data();
    void regularity();
    void todayYesterdayTexts_data();
    void todayYesterdayTexts();
    void emails_data();
    void emails();
    void branchNames();
};

void TestNVUtils::conversationTypes_data()
{
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("unknown") << 0u << "Desconhecido";
    QTest::newRow("inquiry") << 1u << "Pedido de informação";
    QTest::newRow("complaint") << 2u << "Reclamação";
    QTest::newRow("other") << 3u << "Outro";
    QTest::newRow("beyond the table") << 4u << QString();
}

void TestNVUtils::conversationTypes()
{
    QFETCH(unsigned, type);
    QFETCH(QString, text);
    const QString built = buildConversationTypeString(type);
    QCOMPARE(built, text);
    // A null and an empty QString compare equal, so this second check is what proves that code 4
    // gives a null string.
    QCOMPARE(built.isNull(), text.isNull());
}

void TestNVUtils::transferTypes_data()
{
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << 0u << u""_s;
    QTest::newRow("intra-bank") << 1u << NVLocalized("TRANSFER_INTRA_BANK");
    QTest::newRow("inter-bank") << 2u << NVLocalized("TRANSFER_INTER_BANK");
    QTest::newRow("scheduled") << 3u << NVLocalized("TRANSFER_SCHEDULE");
    // Codes 3 and 4 share one text, so the code can't be recovered from it.
    QTest::newRow("scheduled too") << 4u << NVLocalized("TRANSFER_SCHEDULE");
    QTest::newRow("beyond the table") << 5u << QString();
}

void TestNVUtils::transferTypes()
{
    QFETCH(unsigned, type);
    QFETCH(QString, text);
    const QString built = buildTransferTypeString(type);
    QCOMPARE(built, text);
    // Code 5 must give a null string, which the comparison above can't tell from an empty one.
    QCOMPARE(built.isNull(), text.isNull());
}

void TestNVUtils::periodicity()
{
    QCOMPARE(buildPeriocityStringFrom(0), u"Transferência única"_s);
    QCOMPARE(buildPeriocityStringFrom(1), u"Transferência periódica"_s);
    // Code 0 alone means a single transfer here; 2 reads the same as 1.
    QCOMPARE(buildPeriocityStringFrom(2), buildPeriocityStringFrom(1));
}

void TestNVUtils::regularity_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");

    const QDateTime lastDay(QDate(2016, 12, 31), QTime(9, 0));
    const QString lastDate = u"Data do último pagamento\n31-12-16"_s;
    const QString otherwise = NVLocalized("TRANSFER.OTHERWISE");
    QTest::newRow("date") << lastDay << QString() << lastDate;
    // A valid date takes precedence, and the number of payments is then left out.
    QTest::newRow("date wins over number") << lastDay << "3" << lastDate;
    QTest::newRow("number") << QDateTime() << "3" << u"Número de pagamentos\nPagamentos: 3"_s;
    // Leading blanks are skipped and reading stops at the first character that isn't a digit, so "
    // 12x" counts as 12.
    QTest::newRow("number read from its leading digits")
        << QDateTime() << " 12x" << u"Número de pagamentos\nPagamentos: 12"_s;
    // A count must be above zero to be shown. Zero, negative numbers and text without leading
    // digits all fall back to the same wording as no entry.
    QTest::newRow("zero") << QDateTime() << "0" << otherwise;
    QTest::newRow("negative") << QDateTime() << "-2" << otherwise;
    QTest::newRow("not a number") << QDateTime() << "abc" << otherwise;
    QTest::newRow("nothing") << QDateTime() << QString() << otherwise;
}

void TestNVUtils::regularity()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, number);
    QFETCH(QString, text);
    NVPeriodicity periodicity;
    periodicity.regularityDate = date;
    periodicity.regularityNumber = number;
    QCOMPARE(buildRegularityStringFrom(periodicity), text);
}

void TestNVUtils::todayYesterdayTexts_data()
{
    QTest::addColumn<QByteArray>("zone");
    // Day and time travel in separate columns, without a zone. The test joins them into a
    // QDateTime only after pinning the row's zone, so no zone has to be pinned while the table is
    // built.
    QTest::addColumn<QDate>("nowDay");
    QTest::addColumn<QTime>("nowTime");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("conversationText");

    for (const QByteArray zone : {"Africa/Maputo", "Europe/Lisbon"}) {
        // Returns the new row by reference, so the columns can be streamed into it right after the
        // call.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", zone.constData(), name);
        };
        const QDate day(2016, 3, 27); // Lisbon moves to summer time at 01:00
        // For today the list shows the bare time, while the conversation text puts "Hoje" before
        // it. Midnight itself already belongs to the new day.
        row("midnight today, just after midnight") << zone << day << QTime(0, 30) << day << QTime(0, 0) << "00:00"
                                                   << "Hoje 00:00";
        row("earlier today") << zone << day << QTime(23, 59, 59) << day << QTime(14, 5) << "14:05"
                             << "Hoje 14:05";
        // Only 31 minutes lie between the two times, but midnight falls between them, so the label
        // is yesterday's.
        row("a minute before midnight, just after midnight")
            << zone << day << QTime(0, 30) << day.addDays(-1) << QTime(23, 59) << "Ontem"
            << "Ontem 23:59";
        // In Maputo these are one second short of 48 hours apart and still count as yesterday.
        row("yesterday's first minute, just before midnight")
            << zone << day << QTime(23, 59, 59) << day.addDays(-1) << QTime(0, 0) << "Ontem"
            << "Ontem 00:00";
        // 24 hours and 31 minutes apart, less than in the row above, yet two calendar days back:
        // 27 - 2 = 25, so the date is written out.
        row("two days ago") << zone << day << QTime(0, 30) << day.addDays(-2) << QTime(23, 59) << "25-03-16"
                            << "25-03-16";
        // Each is a day of 23 or 25 hours in Lisbon: yesterday is a calendar day, not 24 hours.
        row("after the short day") << zone << QDate(2016, 3, 28) << QTime(0, 30) << day << QTime(12, 0) << "Ontem"
                                   << "Ontem 12:00";
        row("end of the long day") << zone << QDate(2016, 10, 30) << QTime(23, 30) << QDate(2016, 10, 29)
                                   << QTime(12, 0) << "Ontem"
                                   << "Ontem 12:00";
        // Future days have no word of their own and are written as a date.
        row("tomorrow") << zone << day << QTime(12, 0) << day.addDays(1) << QTime(8, 0) << "28-03-16"
                        << "28-03-16";
    }
}

void TestNVUtils::todayYesterdayTexts()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, nowDay);
    QFETCH(QTime, nowTime);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(QString, listText);
    QFETCH(QString, conversationText);
    pinTimeZone(zone);
    // Must be built after pinTimeZone(), since a QDateTime made from a day and a time takes them
    // as local time.
    const QDateTime now(nowDay, nowTime);
    const QDateTime date(day, time);
    QCOMPARE(buildTodayYesterdayStringFromDate(date, now), listText);
    QCOMPARE(buildDateStringForConversationFromDate(date, now), conversationText);
    // The same instants handed over in UTC read the same in the local calendar.
    QCOMPARE(buildTodayYesterdayStringFromDate(date.toUTC(), now.toUTC()), listText);
}

void TestNVUtils::emails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "ana@norvik.co.mz" << true;
    QTest::newRow("no domain dot") << "ana@norvik" << false;
    // The part after the last dot needs at least two letters.
    QTest::newRow("one-letter top level") << "ana@norvik.c" << false;
    QTest::newRow("no name") << "@norvik.mz" << false;
    // The whole text has to match; a valid address followed by something else is refused.
    QTest::newRow("trailing text") << "ana@norvik.mz x" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestNVUtils::emails()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(validateEmail(text), valid);
}

void TestNVUtils::branchNames()
{
    auto branch = [](const QString &name) {
        auto record = std::make_shared<BankBranchWrapper>();
        record->name = name;
        return record;
    };
    // Null records and records without a name are skipped, and the remaining names keep their
    // order.
    QCOMPARE(ArrayNorvik::parseBranchesNamesArrayWithResponse(
                 {branch(u"Baixa"_s), branch(QString()), nullptr, branch(u"Sommerschield"_s)}),
             QStringList({u"Baixa"_s, u"Sommerschield"_s}));
}

NORVIK_TEST_GUILESS_MAIN(TestNVUtils)
} // namespace TestNVUtilsScope
#include "TestNVUtils.moc"
