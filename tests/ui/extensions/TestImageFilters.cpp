/*
 * Checks the sepia filter and the colour tints on a small image built to have opaque,
 * half-transparent and empty pixels. Colours are sampled at one point in each region: columns 0, 5
 * and 7. Bad input, such as a null image, an unknown filter or an unknown mode, must give a null
 * image.
 */
#include "support/TestRegistry.h"
#include "ui/extensions/ImageFilters.h"

#include <QColor>
#include <QImage>
#include <QtTest>

namespace TestImageFiltersScope {

using namespace ImageFilters;

// Opaque orange on the left half, half-transparent blue on the right, nothing in the last column.
QImage sample()
{
    QImage image(8, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y,
                                x == 7      ? QColor(0, 0, 0, 0)
                                    : x < 4 ? QColor(230, 120, 20)
                                            : QColor(20, 60, 200, 128));
    }
    return image;
}

// Within one step of each channel: the blends are computed in floating point.
bool near(const QColor &actual, const QColor &expected)
{
    // Alpha gets no tolerance, since the filters must leave it untouched.
    return qAbs(actual.red() - expected.red()) <= 1 && qAbs(actual.green() - expected.green()) <= 1
        && qAbs(actual.blue() - expected.blue()) <= 1 && actual.alpha() == expected.alpha();
}

class TestImageFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sepiaTurnsColoursBrownTheSameWayEachTime()
    {
        const QImage image = sample();
        const QImage sepia = imageWithSepia(image, 1.0);
        QCOMPARE(sepia.size(), image.size());
        QCOMPARE(sepia, imageWithSepia(image, 1.0));
        const QColor orange = sepia.pixelColor(0, 0);
        QVERIFY(near(orange, QColor(186, 166, 129)));
        const QColor blue = sepia.pixelColor(5, 0);
        // Red over green over blue is the order of a brown, which a blue pixel reaches only if its
        // hue is really replaced.
        QVERIFY(blue.red() > blue.green() && blue.green() > blue.blue());
        QCOMPARE(blue.alpha(), 128);
        // Intensity 0 must give back the source colour exactly.
        QCOMPARE(imageWithSepia(image, 0.0).pixelColor(0, 0), QColor(230, 120, 20));
        // With no parameters the filter must act as it does at full intensity.
        QCOMPARE(imageWithFilter(image, sepiaToneFilter, {}).pixelColor(0, 0), orange);
    }

    void aFilterUnknownHereGivesANullImage()
    {
        QVERIFY(imageWithFilter(sample(), QStringLiteral("CIGaussianBlur"), {{"inputRadius", 4}}).isNull());
        QVERIFY(imageWithSepia(QImage(), 1.0).isNull());
    }

    void aTintKeepsTheImagesAlpha_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("opaque");
        // On the opaque orange (230, 120, 20), normal simply covers it with the tint.
        QTest::newRow("normal") << int(NormalBlendMode) << QColor(0, 128, 0);
        // Multiply works per channel: green is 120 * 128 / 255, about 60, while red and blue are
        // multiplied by 0.
        QTest::newRow("multiply") << int(MultiplyBlendMode) << QColor(0, 60, 0);
        // The image's luminosity under the colour's hue and saturation.
        QTest::newRow("color") << int(ColorBlendMode) << QColor(67, 195, 67);
        // The orange's hue with the tint's luminosity. With weights 0.3, 0.59 and 0.11 that is
        // 75.5 against the orange's 142, so each channel drops by 66.5 to about (163.5, 53.5,
        // -46.5). Pulling the negative blue up to 0 around 75.5 gives (130, 62, 0).
        QTest::newRow("luminosity") << int(LuminosityBlendMode) << QColor(130, 62, 0);
    }

    void aTintKeepsTheImagesAlpha()
    {
        QFETCH(int, mode);
        QFETCH(QColor, opaque);
        const QImage tinted =
            imageWithColorFilter(sample(), QColor(0, 128, 0), mode).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tinted.size(), QSize(8, 4));
        // The colour found is printed on failure, as a plain QVERIFY would show only the
        // expression.
        QVERIFY2(near(tinted.pixelColor(0, 0), opaque), qPrintable(tinted.pixelColor(0, 0).name()));
        QCOMPARE(tinted.pixelColor(5, 0).alpha(), 128);
        // The tint must not paint over empty pixels.
        QCOMPARE(tinted.pixelColor(7, 0).alpha(), 0);
    }

    void theColourModeIsTheDefaultAndAnUnknownModeGivesANullImage()
    {
        const QColor green(0, 128, 0);
        QCOMPARE(imageWithColorFilter(sample(), green), imageWithColorFilter(sample(), green, ColorBlendMode));
        // 28 is outside the supported modes, and must not fall back to the default.
        QVERIFY(imageWithColorFilter(sample(), green, 28).isNull());
        QVERIFY(imageWithColorFilter(QImage(), green).isNull());
    }
};

NORVIK_TEST_APPLESS_MAIN(TestImageFilters)
} // namespace TestImageFiltersScope
#include "TestImageFilters.moc"
