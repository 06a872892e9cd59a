/*
 * Checks money amounts as text in both directions: a comma before two decimals, dots between
 * groups of three digits, and half-even rounding unless a call asks for another. Amounts start as
 * text and become Decimal values, which the signed and the unsigned formatter then handle side by
 * side. The two part ways on the minus sign: when writing, the unsigned one drops it; when
 * reading, it refuses the text. The last slot checks that another thread gets its own signed
 * formatter.
 */
#include "platform/Decimal.h"
#include "support/TestRegistry.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QTest>
#include <QThread>

namespace TestMoneyFormatterScope {

using namespace Qt::StringLiterals;

using NumberFormatterNorvik::NVNumberFormatterForCurrentThread;
using NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread;

class TestMoneyFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stringFromNumber_data();
    void stringFromNumber();
    void roundingTowardZero();
    void numberFromString_data();
    void numberFromString();
    void formattersArePerThread();
};

void TestMoneyFormatter::stringFromNumber_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("unsignedText");

    QTest::newRow("positive") << "12.5" << u"12,50"_s << u"12,50"_s;
    QTest::newRow("negative") << "-1234.5" << u"-1.234,50"_s << "1.234,50";
    QTest::newRow("zero") << "0" << u"0,00"_s << u"0,00"_s;
    // The sign is decided after rounding: -0.001 becomes 0.00, which must not be written as
    // "-0,00".
    QTest::newRow("negative rounding to zero has no sign") << "-0.001" << u"0,00"_s << u"0,00"_s;
    QTest::newRow("three digits") << "999" << u"999,00"_s << u"999,00"_s;
    QTest::newRow("four digits grouped") << "1000" << u"1.000,00"_s << u"1.000,00"_s;
    // Rounding has to come before grouping. 999.995 lies halfway, goes to the even 1000.00, and
    // only then has the fourth digit that needs a dot.
    QTest::newRow("rounding opens a group") << "999.995" << u"1.000,00"_s << u"1.000,00"_s;
    // With its two decimals this is an 18-digit number, more than a double can hold reliably.
    QTest::newRow("16 digits") << "1234567890123456" << u"1.234.567.890.123.456,00"_s << u"1.234.567.890.123.456,00"_s;
    QTest::newRow("16 digits negative") << "-9999999999999999.99" << u"-9.999.999.999.999.999,99"_s
                                        << "9.999.999.999.999.999,99";
    QTest::newRow("half even down 1.005") << "1.005" << u"1,00"_s << u"1,00"_s;
    // 1.015 lies halfway between 1.01 and 1.02 and goes to the even digit 2, as 1.005 goes to 0. A
    // double would hold slightly less than 1.015 and give 1,01.
    QTest::newRow("half even up 1.015") << "1.015" << u"1,02"_s << u"1,02"_s;
    QTest::newRow("half even negative") << "-2.345" << u"-2,34"_s << "2,34";
    // Just over the half the even rule no longer applies: 2.3451 goes up to 2.35, though -2.345
    // above stops at 2.34.
    QTest::newRow("above half") << "2.3451" << u"2,35"_s << u"2,35"_s;
    QTest::newRow("small fraction") << "0.05" << u"0,05"_s << u"0,05"_s;
    QTest::newRow("not a number") << "abc"
                                  << "-"
                                  << "-";
}

void TestMoneyFormatter::stringFromNumber()
{
    QFETCH(QString, value);
    QFETCH(QString, signedText);
    QFETCH(QString, unsignedText);
    const Decimal number = Decimal::fromString(value);
    QCOMPARE(NVNumberFormatterForCurrentThread().stringFromNumber(number), signedText);
    QCOMPARE(NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(number), unsignedText);
}

void TestMoneyFormatter::roundingTowardZero()
{
    const MoneyFormatter &formatter = NVNumberFormatterForCurrentThread();
    // Half-even would give 123,46 here.
    QCOMPARE(formatter.stringFromNumber(Decimal::fromString(u"123.456"), Decimal::Rounding::Down), u"123,45"_s);
    // Down means toward zero, not toward the smaller number, which would be -2,00.
    QCOMPARE(formatter.stringFromNumber(Decimal::fromString(u"-1.999"), Decimal::Rounding::Down), u"-1,99"_s);
    // The rounding asked for one call does not stay with the formatter.
    QCOMPARE(formatter.stringFromNumber(Decimal::fromString(u"1.999")), u"2,00"_s);
}

void TestMoneyFormatter::numberFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signedValue"); // plain text of the value, "NaN" when refused
    QTest::addColumn<QString>("unsignedValue");

    // A no-break space after the amount is accepted, and the next row shows that it isn't
    // required.
    QTest::newRow("formatter's own text") << u"1.234,56\u00A0"_s << "1234.56"
                                          << "1234.56";
    QTest::newRow("without the space") << "1.234,56"
                                       << "1234.56"
                                       << "1234.56";
    QTest::newRow("without groups") << "1234,5"
                                    << "1234.5"
                                    << "1234.5";
    QTest::newRow("no decimals") << "7"
                                 << "7"
                                 << "7";
    // The value keeps no trailing zero: ",90" is read back as ".9".
    QTest::newRow("many groups") << u"12.345.678,90\u00A0"_s << "12345678.9"
                                 << "12345678.9";
    QTest::newRow("negative") << u"-0,05\u00A0"_s << "-0.05"
                              << "NaN";
    // A group after a dot needs exactly three digits. The text is refused as a whole, not read as
    // 123.4.
    QTest::newRow("short group") << "1.23,4"
                                 << "NaN"
                                 << "NaN";
    // Once dots are used, the first group may have three digits at most; "1234,5" above passes
    // because it has no dots.
    QTest::newRow("long first group") << "1234.567,00"
                                      << "NaN"
                                      << "NaN";
    QTest::newRow("trailing letter") << "12a"
                                     << "NaN"
                                     << "NaN";
    QTest::newRow("comma without decimals") << "12,"
                                            << "NaN"
                                            << "NaN";
    // This amount has 39 digits. It is refused, since rounding it would silently change the sum.
    QTest::newRow("more digits than held exactly") << "1.234.567.890.123.456.789.012.345.678.901.234.567,89"
                                                   << "NaN"
                                                   << "NaN";
    QTest::newRow("empty") << ""
                           << "NaN"
                           << "NaN";
    // The dash that stands for a value that isn't a number reads back as NaN, not as a lone minus
    // sign.
    QTest::newRow("dash") << "-"
                          << "NaN"
                          << "NaN";
}

void TestMoneyFormatter::numberFromString()
{
    QFETCH(QString, text);
    QFETCH(QString, signedValue);
    QFETCH(QString, unsignedValue);
    // Comparing the plain text lets a refused input match "NaN" and also shows any lost or added
    // digit.
    QCOMPARE(NVNumberFormatterForCurrentThread().numberFromString(text).toString(), signedValue);
    QCOMPARE(NVUnsignedNumberFormatterForCurrentThread().numberFromString(text).toString(), unsignedValue);
}

void TestMoneyFormatter::formattersArePerThread()
{
    const MoneyFormatter *mainSigned = &NVNumberFormatterForCurrentThread();
    QCOMPARE(&NVNumberFormatterForCurrentThread(), mainSigned);
    QVERIFY(&NVUnsignedNumberFormatterForCurrentThread() != mainSigned);

    const MoneyFormatter *otherSigned = nullptr;
    QString otherText;
    QThread *thread = QThread::create([&] {
        otherSigned = &NVNumberFormatterForCurrentThread();
        // The text is made inside the thread, while its formatter is certain to exist; afterwards
        // only the pointer's value is compared.
        otherText = otherSigned->stringFromNumber(Decimal::fromString(u"-1234.5"));
    });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QVERIFY(otherSigned != mainSigned);
    QCOMPARE(otherText, u"-1.234,50"_s);
}

NORVIK_TEST_GUILESS_MAIN(TestMoneyFormatter)
} // namespace TestMoneyFormatterScope
#include "TestMoneyFormatter.moc"
