/*
 * Checks the gradient builder from two sides. A table compares the end points and stops computed
 * for a frame and a direction, and a second test paints two gradients into an image and samples
 * pixels at their edges and middle. Painting goes to a QImage, so the test runs without a GUI
 * application.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "ui/style/Gradient.h"
#include "ui/style/HexString.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace TestGradientScope {

using namespace Gradient;

// Channels may differ by rounding in the painter.
bool near(const QColor &a, const QColor &b)
{
    // Allows 3 levels per channel and ignores alpha: 38 against 41 passes, 38 against 42 does not.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

class TestGradient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directions_data();
    void directions();
    void rendered();
};

void TestGradient::directions_data()
{
    // The rows must stream exactly this type, hence 0u and unsigned(-1); QTest rejects a plain int
    // in an unsigned column.
    QTest::addColumn<unsigned>("direction");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("finalStop");

    // The frame (10, 20, 100, 50): unit points placed in it.
    QTest::newRow("left to right") << 0u << QPointF(10, 70) << QPointF(110, 70);
    // Horizontal gradients run along the bottom edge, y = 20 + 50 = 70; this one starts at x = 10
    // + 100 = 110.
    QTest::newRow("right to left") << 1u << QPointF(110, 70) << QPointF(10, 70);
    // Vertical gradients run along the right edge, x = 110. The picture is the same for any x, as
    // the colour changes only along the gradient's line.
    QTest::newRow("top to bottom") << 2u << QPointF(110, 20) << QPointF(110, 70);
    QTest::newRow("bottom to top") << 3u << QPointF(110, 70) << QPointF(110, 20);
    // Values past 3 fall back to top to bottom, and so does -1, which wraps to the largest
    // unsigned.
    QTest::newRow("other value") << 7u << QPointF(110, 20) << QPointF(110, 70);
    QTest::newRow("negative made unsigned") << unsigned(-1) << QPointF(110, 20) << QPointF(110, 70);
}

void TestGradient::directions()
{
    QFETCH(unsigned, direction);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finalStop);
    const QLinearGradient gradient = linearGradientWithFrame(QRectF(10, 20, 100, 50), direction, Qt::white, Qt::black);
    QCOMPARE(gradient.start(), start);
    QCOMPARE(gradient.finalStop(), finalStop);
    // The colours keep their order in every direction; reversing is done by swapping the end
    // points.
    QCOMPARE(gradient.stops(), QGradientStops({{0, QColor(Qt::white)}, {1, QColor(Qt::black)}}));
}

void TestGradient::rendered()
{
    const QColor green = HexString::colorFromHexString(QStringLiteral("#267228"));
    const QColor light = HexString::colorFromHexString(QStringLiteral("#AED581"));
    QImage image(320, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF across(10, 10, 300, 80);
    const QRectF down(10, 110, 300, 80);
    painter.fillRect(across, linearGradientWithFrame(across, LeftToRight, green, light));
    painter.fillRect(down, linearGradientWithFrame(down, green, light)); // top to bottom
    painter.end();
    QVERIFY(saveRender(image, QStringLiteral("gradient.png")));

    QVERIFY(near(image.pixelColor(10, 50), green));
    // The rectangle starts at 10 and is 300 wide, so 309 is its last column.
    QVERIFY(near(image.pixelColor(309, 50), light));
    QVERIFY(near(image.pixelColor(160, 10), image.pixelColor(160, 89))); // no change downwards
    QVERIFY(near(image.pixelColor(160, 110), green));
    QVERIFY(near(image.pixelColor(160, 189), light));
    QVERIFY(near(image.pixelColor(10, 150), image.pixelColor(309, 150))); // no change across
    const QColor middle = image.pixelColor(160, 50);
    // Red runs from 38 to 174, about 106 halfway; the bounds 78 and 134 rule out a hard step
    // between the two colours.
    QVERIFY(middle.red() > green.red() + 40 && middle.red() < light.red() - 40);
}

NORVIK_TEST_GUILESS_MAIN(TestGradient)
} // namespace TestGradientScope
#include "TestGradient.moc"
