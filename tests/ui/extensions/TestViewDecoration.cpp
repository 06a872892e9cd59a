/*
 * Renders decorated widgets and probes single pixels of the picture, at points worked out from the
 * geometry. It covers round corners, shadows, a fade laid over a shadow, and border lines. Where a
 * shadow makes the exact colour hard to predict, the tests compare darkness instead. Two of the
 * renderings are also handed to saveRender.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/ViewEffect.h"
#include "ui/extensions/Borders.h"
#include "ui/extensions/RoundView.h"
#include "ui/extensions/RoundedBackground.h"
#include "ui/style/HexString.h"
#include "ui/views/Layer.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace TestViewDecorationScope {

// Sets the Window colour and turns on auto-fill, without which a plain child widget would not
// paint it. Returns the widget so that calls can be chained.
QWidget *coloured(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

// Ranges from 0 for white to 765 for black, so a larger number means a darker pixel.
int darkness(const QColor &color)
{
    return 255 * 3 - color.red() - color.green() - color.blue();
}

class TestViewDecoration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundView();
    void roundViewWithShadowRendered();
    void repeatedShadowKeepsOneBackground();
    void aFadeKeepsTheShadow();
    void borders_data();
    void borders();
};

void TestViewDecoration::roundView()
{
    QWidget parent;
    coloured(&parent, Qt::black)->resize(60, 60);
    QWidget *view = coloured(new QWidget(&parent), Qt::red);
    view->setGeometry(10, 10, 40, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    RoundView::roundView(view);
    // The rectangular fill must be off, or it would paint red into the corners that should be
    // clipped.
    QVERIFY(!view->autoFillBackground());
    // A circle of radius 20: the centre is inside, the corners are clipped, and the edge is smooth: a pixel
    // the circle crosses is part white, part black.
    QImage image = parent.grab().toImage();
    // Coordinates are the parent's: the view starts at (10, 10), so its centre is (30, 30). It
    // shows white although its own colour was red.
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::white));
    QCOMPARE(image.pixelColor(30, 11), QColor(Qt::white));
    QCOMPARE(image.pixelColor(11, 11), QColor(Qt::black));
    // Seen from the centre (30, 30), the pixel's far corner (12, 20) is about 20.6 away and its
    // near corner (13, 21) about 19.2, on either side of the radius 20.
    const int edge = qGray(image.pixel(12, 20)); // the circle crosses this pixel
    QVERIFY2(edge > 20 && edge < 235, qPrintable(QString::number(edge)));
    view->resize(60, 40); // corners follow the new size, at most half the height
    image = parent.grab().toImage();
    // On the straight part of the top edge, while (12, 12) still lies outside the left arc of
    // radius 20.
    QCOMPARE(image.pixelColor(40, 11), QColor(Qt::white));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::black));
}

void TestViewDecoration::roundViewWithShadowRendered()
{
    // A payments-menu tile on the light background, once with the standard shadow and once with a strong one.
    QWidget screen;
    coloured(&screen, HexString::colorFromHexString(QStringLiteral("#F2F9ED")))->resize(320, 140);
    QWidget *tiles[2];
    for (int i = 0; i < 2; ++i) {
        QWidget *tile = coloured(new QWidget(&screen), Qt::blue);
        // The tiles start at x 20 and x 180, both 120 by 80.
        tile->setGeometry(20 + i * 160, 30, 120, 80);
        auto *label = new QLabel(QStringLiteral("Recargas"), tile);
        label->setStyleSheet(QStringLiteral("color: #267228"));
        label->setGeometry(20, 30, 80, 20);
        label->setAlignment(Qt::AlignCenter);
        tiles[i] = tile;
    }
    RoundView::roundViewWithShadow(tiles[0]);
    RoundView::roundViewWithShadow(tiles[1], Qt::black, 6, 0.6, QPointF(3, 3));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QImage image = screen.grab().toImage();
    QVERIFY(saveRender(image, QStringLiteral("round-shadow.png")));

    const QColor background = image.pixelColor(5, 5);
    for (int i = 0; i < 2; ++i) {
        const int left = 20 + i * 160;
        // Halfway down and left of the label, which starts 20 pixels in.
        QCOMPARE(image.pixelColor(left + 10, 70), QColor(Qt::white)); // white, not the view's own blue
        QCOMPARE(image.pixelColor(left + 60, 34), QColor(Qt::white));
        // Corners of radius 40 (half the height) let the background through.
        QVERIFY(darkness(image.pixelColor(left + 2, 32)) <= darkness(background) + 10);
        // The shadow falls below the tile, outside its bounds.
        QVERIFY(darkness(image.pixelColor(left + 60, 111)) > darkness(background) + 5);
    }
    // Same spot under both tiles: the strong shadow must come out darker than the standard one.
    QVERIFY(darkness(image.pixelColor(180 + 60, 113)) > darkness(image.pixelColor(20 + 60, 113)));
}

void TestViewDecoration::repeatedShadowKeepsOneBackground()
{
    QWidget view;
    view.resize(100, 60);
    RoundView::roundViewWithShadow(&view);
    view.resize(80, 80);
    RoundView::roundViewWithShadow(&view, Qt::red, 4, 0.5, QPointF(0, 2));
    // The background is found by its object name. A second call must not leave two of them, even
    // after a resize.
    QCOMPARE(view.findChildren<QObject *>(QLatin1String(RoundedBackground::key)).size(), 1);
    auto *effect = qobject_cast<ViewEffect *>(view.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->shadowOffset(), QPointF(0, 2));
    // An opacity of 0.5 is 127.5 of 255, rounded to 128, which is the 80 in front of the red.
    QCOMPARE(effect->shadowColor().name(QColor::HexArgb), "#80ff0000");
}

void TestViewDecoration::aFadeKeepsTheShadow()
{
    QWidget screen;
    coloured(&screen, Qt::white)->resize(200, 100);
    QWidget *tile = new QWidget(&screen);
    tile->setGeometry(20, 20, 160, 60);
    RoundView::roundViewWithShadow(tile, Qt::black, 4, 0.8, QPointF(0, 3));
    // A widget has a single graphics effect, so the fade must join the one that carries the shadow
    // instead of replacing it.
    Layer::fadeOutMaskInView(tile, true, 0.1);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QImage image = screen.grab().toImage();
    QVERIFY(saveRender(image, QStringLiteral("faded-shadow.png")));
    QCOMPARE(ViewEffect::of(tile)->shadowOffset(), QPointF(0, 3));
    // Below the tile's middle: the shadow; at its faded left end: none.
    QVERIFY(darkness(image.pixelColor(100, 82)) > 20);
    QCOMPARE(image.pixelColor(100, 50), QColor(Qt::white)); // the tile over its own shadow
    // One pixel inside the left edge, where the mask has faded tile and shadow almost away.
    QVERIFY(darkness(image.pixelColor(21, 50)) < darkness(image.pixelColor(100, 82)));
}

void TestViewDecoration::borders_data()
{
    QTest::addColumn<unsigned>("side");
    QTest::addColumn<QRect>("line");

    QTest::newRow("top") << 0u << QRect(0, 0, 100, 2);
    QTest::newRow("bottom") << 1u << QRect(0, 28, 100, 2);
    QTest::newRow("left") << 2u << QRect(0, 0, 2, 30);
    QTest::newRow("right") << 3u << QRect(98, 0, 2, 30);
    // An unknown side still adds a widget, but one of no size.
    QTest::newRow("other side") << 4u << QRect(0, 0, 0, 0);
}

void TestViewDecoration::borders()
{
    QFETCH(unsigned, side);
    QFETCH(QRect, line);
    QWidget view;
    view.resize(100, 30);
    Borders::addBorderTo(&view, side, QColor(0x26, 0x72, 0x28), 2);
    Borders::addBorderTo(&view, side, QColor(0x26, 0x72, 0x28), 2);
    const QList<QWidget *> lines = view.findChildren<QWidget *>();
    QCOMPARE(lines.size(), 2); // each call adds one
    QCOMPARE(lines.first()->geometry(), line);
    // An empty line has no pixel to probe.
    if (!line.isEmpty()) {
        const QImage image = view.grab().toImage();
        QCOMPARE(image.pixelColor(line.center()), QColor(0x26, 0x72, 0x28));
    }
}

NORVIK_TEST_MAIN(TestViewDecoration)
} // namespace TestViewDecorationScope
#include "TestViewDecoration.moc"
