/*
 * Pins down how a colour is read from text, including malformed input: a table gives each text
 * with the colour expected, and one test function runs once per row. Bad input still yields an
 * opaque colour instead of an error.
 */
#include "support/TestRegistry.h"
#include "ui/style/HexString.h"

#include <QTest>

namespace TestHexStringScope {

class TestHexString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colorFromHexString_data();
    void colorFromHexString();
};

void TestHexString::colorFromHexString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    QTest::newRow("brand green") << "#267228" << QColor(38, 114, 40);
    QTest::newRow("light background") << "#F2F9ED" << QColor(0xF2, 0xF9, 0xED);
    QTest::newRow("lower case") << "#9a969b" << QColor(154, 150, 155);
    // Read as the number 0x000FFF: red 0, green 0x0F = 15, blue 0xFF = 255.
    QTest::newRow("three digits are not a short form") << "#FFF" << QColor(0, 15, 255);
    QTest::newRow("first character skipped whatever it is") << "x267228" << QColor(38, 114, 40);
    // 0x1267228 loses its leading 1 and leaves 0x267228.
    QTest::newRow("only the lowest 24 bits") << "#1267228" << QColor(38, 114, 40);
    // The number does not fit in 32 bits and saturates to all ones, hence white; plain truncation
    // would give 0x567890.
    QTest::newRow("too large a number") << "#1234567890" << QColor(255, 255, 255);
    // Only 26 is read before the G, and as a small number it lands in blue.
    QTest::newRow("reading stops at a non-digit") << "#26G728" << QColor(0, 0, 0x26);
    QTest::newRow("hex prefix") << "#0x267228" << QColor(38, 114, 40);
    QTest::newRow("hash alone") << "#" << QColor(Qt::black);
    QTest::newRow("no digits") << "#ZZZZZZ" << QColor(Qt::black);
    QTest::newRow("empty") << "" << QColor(Qt::black);
}

void TestHexString::colorFromHexString()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    const QColor read = HexString::colorFromHexString(text);
    QCOMPARE(read, color);
    QCOMPARE(read.alpha(), 255);
}

NORVIK_TEST_GUILESS_MAIN(TestHexString)
} // namespace TestHexStringScope
#include "TestHexString.moc"
