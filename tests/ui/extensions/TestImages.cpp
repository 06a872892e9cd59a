/*
 * Checks the one-pixel colour tile and the resizing and cropping of images. The source is an image
 * of three coloured bands, so that a sampled pixel tells which part of the source it came from.
 * Results are measured in pixels and must have a pixel ratio of 1, even when the source has a
 * higher one.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/SimpleResize.h"
#include "ui/extensions/Tile.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace TestImagesScope {

using namespace SimpleResize;

// 600 x 400 in three vertical bands: red, green, blue, 200 pixels each.
QImage bands()
{
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 400, Qt::red);
    painter.fillRect(200, 0, 200, 400, Qt::green);
    painter.fillRect(400, 0, 200, 400, Qt::blue);
    return image;
}

// A slot whose name ends in _data supplies the rows for the slot of the same name without the
// ending.
class TestImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imageWithColor();
    void scaledSizes_data();
    void scaledSizes();
    void aspectFillKeepsTheCentre();
    void otherContentModesGiveNothing();
    void pixelRatioOfTheSource();
    void cropping();
};

void TestImages::imageWithColor()
{
    const QImage image = Tile::imageWithColor(QColor(0x26, 0x72, 0x28));
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(image.devicePixelRatio(), 1.0);
    QCOMPARE(image.pixelColor(0, 0), QColor(0x26, 0x72, 0x28));
    // Holds only if the tile's format has an alpha channel.
    QCOMPARE(Tile::imageWithColor(Qt::transparent).pixelColor(0, 0).alpha(), 0);
}

void TestImages::scaledSizes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QSize>("size");

    // Fill takes the larger of the two scales, 300 / 600 and 300 / 400: at 0.75 the image is 450 x
    // 300, and the extra width is cut off.
    QTest::newRow("aspect fill square") << int(ScaleAspectFill) << QSizeF(300, 300) << QSize(300, 300);
    // Fit takes the smaller scale, 0.5, and the result is 300 x 200 with no padding up to the
    // square.
    QTest::newRow("aspect fit square") << int(ScaleAspectFit) << QSizeF(300, 300) << QSize(300, 200);
    // 400 / 600 gives a height of 266.67, which must round to 267, not be cut to 266.
    QTest::newRow("aspect fit larger") << int(ScaleAspectFit) << QSizeF(400, 400) << QSize(400, 267);
    QTest::newRow("aspect fill tall") << int(ScaleAspectFill) << QSizeF(100, 300) << QSize(100, 300);
    // Each side is scaled on its own, so the proportions are lost.
    QTest::newRow("stretch") << int(ScaleToFill) << QSizeF(100, 100) << QSize(100, 100);
}

void TestImages::scaledSizes()
{
    // The fetched type must match the column's, which is why the rows cast the mode to int.
    QFETCH(int, mode);
    QFETCH(QSizeF, target);
    QFETCH(QSize, size);
    const QImage scaled = imageByScalingToSize(bands(), target, mode);
    QCOMPARE(scaled.size(), size);
    QCOMPARE(scaled.devicePixelRatio(), 1.0);
}

void TestImages::aspectFillKeepsTheCentre()
{
    // Stretched to 450 x 300 (bands of 150), then cut at x = 75: half of each outer band is left.
    const QImage filled = imageByScalingAspectFillSize(bands(), QSizeF(300, 300));
    QCOMPARE(filled.size(), QSize(300, 300));
    // Result x plus 75 is the stretched x: 60 is 135, still red, and 90 is 165, past the edge at
    // 150. Likewise 210 is 285, green, and 240 is 315, blue.
    QCOMPARE(filled.pixelColor(60, 150), QColor(Qt::red));
    QCOMPARE(filled.pixelColor(90, 150), QColor(Qt::green));
    QCOMPARE(filled.pixelColor(210, 150), QColor(Qt::green));
    QCOMPARE(filled.pixelColor(240, 150), QColor(Qt::blue));

    const QImage fitted = imageByScalingAspectFitSize(bands(), QSizeF(300, 300));
    QCOMPARE(fitted.pixelColor(10, 10), QColor(Qt::red));
    // The fitted image is 300 x 200, so this point lies near its far corner, and blue there shows
    // that nothing was cut.
    QCOMPARE(fitted.pixelColor(290, 190), QColor(Qt::blue));
}

void TestImages::otherContentModesGiveNothing()
{
    // Values outside the three modes, above and below, must give a null image and not some default
    // scaling.
    QVERIFY(imageByScalingToSize(bands(), QSizeF(300, 300), 3).isNull());
    QVERIFY(imageByScalingToSize(bands(), QSizeF(300, 300), -1).isNull());
}

void TestImages::pixelRatioOfTheSource()
{
    // A high-density source is measured in points, and the result has one pixel per point.
    QImage image = bands();
    image.setDevicePixelRatio(2);
    const QImage fitted = imageByScalingAspectFitSize(image, QSizeF(300, 300));
    // 600 x 400 pixels at ratio 2 are 300 x 200 points, which already fit the target's width.
    QCOMPARE(fitted.size(), QSize(300, 200));
    QCOMPARE(fitted.devicePixelRatio(), 1.0);
    QCOMPARE(image.devicePixelRatio(), 2.0); // the source is left as it was
}

void TestImages::cropping()
{
    const QImage cropped = imageByCroppingToBounds(bands(), QRectF(190, 20, 30, 40));
    QCOMPARE(cropped.size(), QSize(30, 40));
    QCOMPARE(cropped.pixelColor(0, 0), QColor(Qt::red));
    // Column 29 is source x 219. The cut starts at 190, so its first 10 columns are red and the
    // rest green.
    QCOMPARE(cropped.pixelColor(29, 0), QColor(Qt::green));
    // A rectangle reaching past the image keeps only what lies inside it.
    QCOMPARE(imageByCroppingToBounds(bands(), QRectF(580, 390, 50, 50)).size(), QSize(20, 10));
}

NORVIK_TEST_GUILESS_MAIN(TestImages)
} // namespace TestImagesScope
#include "TestImages.moc"
