/*
 * Checks pure geometry: where stacked card tiles land, how tall the whole stack is, and whether a
 * resting scroll position should shift. Each data table feeds the check of the same name through
 * Qt Test, one run per row. The layout calls are static and take plain numbers, so no window or
 * card is needed.
 */
#include "features/cards/cells/CardStackLayout.h"
#include "support/TestRegistry.h"

#include <QTest>

using Frames = QList<QRect>;

namespace TestCardStackLayoutScope {

// Where the card tiles go, closed and with one open, and when a list at rest eases up.
class TestCardStackLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frames_data()
    {
        // Column names and types must match the QFETCH lines in the check below, since Qt looks
        // each value up by name and type.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("openIndex");
        QTest::addColumn<int>("width");
        QTest::addColumn<Frames>("expected");
        QTest::addColumn<int>("contentHeight");

        // 375 wide: tiles 343 x 216 (0.63 of the width, rounded).
        QTest::newRow("none") << 0 << -1 << 375 << Frames() << 0;
        QTest::newRow("one card") << 1 << -1 << 375 << Frames{{16, 16, 343, 216}} << 248;
        QTest::newRow("one card, open") << 1 << 0 << 375 << Frames{{16, 16, 343, 216}} << 248;
        QTest::newRow("three closed: 64 of each, the last whole")
            << 3 << -1 << 375 << Frames{{16, 16, 343, 216}, {16, 80, 343, 216}, {16, 144, 343, 216}} << 376;
        // The open tile at 80 ends at 80 + 216 = 296, and a gap of 12 puts the third at 308. The
        // content then ends at 308 + 216 + 16 = 540.
        QTest::newRow("second open: the third starts below it")
            << 3 << 1 << 375 << Frames{{16, 16, 343, 216}, {16, 80, 343, 216}, {16, 308, 343, 216}} << 540;
        QTest::newRow("first of four open: the others peek below it")
            << 4 << 0 << 375
            << Frames{{16, 16, 343, 216}, {16, 244, 343, 216}, {16, 308, 343, 216}, {16, 372, 343, 216}} << 604;
        QTest::newRow("last open: as closed")
            << 3 << 2 << 375 << Frames{{16, 16, 343, 216}, {16, 80, 343, 216}, {16, 144, 343, 216}} << 376;
        QTest::newRow("an index out of range is all closed")
            << 2 << 5 << 375 << Frames{{16, 16, 343, 216}, {16, 80, 343, 216}} << 312;
        QTest::newRow("narrow: 0.63 rounded")
            << 2 << -1 << 232 << Frames{{16, 16, 200, 126}, {16, 80, 200, 126}} << 222;
    }
    void frames()
    {
        QFETCH(int, count);
        QFETCH(int, openIndex);
        QFETCH(int, width);
        QFETCH(Frames, expected);
        QFETCH(int, contentHeight);
        QCOMPARE(CardStackLayout::frames(count, openIndex, width), expected);
        QCOMPARE(CardStackLayout::contentHeight(count, openIndex, width), contentHeight);
    }

    void settledOffset_data()
    {
        QTest::addColumn<int>("viewportHeight");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("settled"); // -1: stays

        // 100 + 400 reaches 500, so the offset backs off by 10 to 90.
        QTest::newRow("exactly at the end") << 400 << 100 << 500 << 90;
        QTest::newRow("one point short of the end") << 400 << 99 << 500 << -1;
        QTest::newRow("at the top of a long list") << 400 << 0 << 500 << -1;
        QTest::newRow("content shorter than the view") << 400 << 0 << 300 << -1;
    }
    void settledOffset()
    {
        QFETCH(int, viewportHeight);
        QFETCH(int, offset);
        QFETCH(int, contentHeight);
        QFETCH(int, settled);
        const std::optional<int> result = CardStackLayout::settledOffset(viewportHeight, offset, contentHeight);
        // An empty result becomes -1 here, so the table can express "no move" in a plain int
        // column.
        QCOMPARE(result.value_or(-1), settled);
    }
};

NORVIK_TEST_MAIN(TestCardStackLayout)
} // namespace TestCardStackLayoutScope
#include "TestCardStackLayout.moc"
