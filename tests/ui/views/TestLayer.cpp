/*
 * Checks the Layer helpers and ViewLayer, by the frames they report and by the pixels that a
 * grabbed widget shows. Animations are made instant once for the whole class; the one test that
 * needs a real move turns them on and has to turn them off again, because the setting is shared
 * with the slots after it. The pixel tests build a Backdrop, put a mask or a layer on its view and
 * read grey levels at chosen points. The two table-driven tests take their points from the _data
 * slot of the same name.
 */
#include "platform/views/ViewLayer.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/views/Layer.h"

#include <QAbstractAnimation>
#include <QPushButton>
#include <QtTest>

namespace TestLayerScope {

// deleteLater() only posts an event, and a test slot does not return to an event loop between two
// steps, so the event is sent by hand. The null receiver stands for the objects of the whole
// thread.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A white view on a black backdrop, so that what a mask hides shows black.
struct Backdrop
{
    QWidget backdrop;
    // Owned by the backdrop as its child widget, so it is not deleted separately.
    QWidget *view;

    explicit Backdrop(const QSize &size)
    {
        backdrop.setAutoFillBackground(true);
        QPalette black = backdrop.palette();
        black.setColor(QPalette::Window, Qt::black);
        backdrop.setPalette(black);
        backdrop.resize(size);
        view = new QWidget(&backdrop);
        // Without this the child would paint no background of its own, and the black behind it
        // would show even where nothing is masked.
        view->setAutoFillBackground(true);
        QPalette white = view->palette();
        white.setColor(QPalette::Window, Qt::white);
        view->setPalette(white);
        view->setGeometry(QRect(QPoint(0, 0), size));
    }

    // 0 where the view is hidden, 255 where it fully shows.
    int shown(int x, int y) { return qGray(backdrop.grab().toImage().pixel(x, y)); }
};

class TestLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots, so that frames can be compared right after a call, without
    // waiting.
    void initTestCase() { AnimationStyle::setInstant(true); }

    // Two layers share tag 7: a lookup gives the one added first, and a removal takes just one of
    // them, so the second is found next.
    void layersAreFoundAgainByTag()
    {
        QWidget view;
        auto *first = new ViewLayer(QRectF(0, 0, 10, 10));
        auto *second = new ViewLayer(QRectF(0, 0, 10, 10));
        Layer::addSublayer(&view, first, 7);
        Layer::addSublayer(&view, second, 7);
        QCOMPARE(Layer::sublayerWithTag(&view, 7), first);
        QCOMPARE(Layer::sublayerWithTag(&view, 8), nullptr);
        QVERIFY(Layer::hasSublayerWithTag(&view, 7));
        QCOMPARE(first->property(Layer::tagKey).toInt(), 7);

        Layer::removeSublayerWithTag(&view, 7);
        flushDeletes();
        QCOMPARE(Layer::sublayerWithTag(&view, 7), second);
        Layer::removeSublayerWithTag(&view, 7);
        // Removing a tag once more than there are layers must do no harm, and the tag must be gone
        // without a flush.
        Layer::removeSublayerWithTag(&view, 7);
        QVERIFY(!Layer::hasSublayerWithTag(&view, 7));
        // A layer without a tag is not tag 0.
        Layer::addSublayer(&view, new ViewLayer, 1);
        // Setting an invalid QVariant removes a dynamic property. Reading it then converts to 0,
        // so a lookup that compared numbers alone would take this layer for tag 0.
        view.findChild<ViewLayer *>()->setProperty(Layer::tagKey, QVariant());
        QCOMPARE(Layer::sublayerWithTag(&view, 0), nullptr);
    }

    void aSelectedButtonIsUnderlinedOnce()
    {
        QPushButton button(QStringLiteral("Pendentes"));
        button.setCheckable(true);
        button.resize(100, 40);
        button.setChecked(true);
        Layer::underlineLayerForButton(&button, 2);
        // The repeated call must find the line already there instead of adding another.
        Layer::underlineLayerForButton(&button, 2);
        QCOMPARE(ViewLayer::sublayers(&button).size(), 1);
        ViewLayer *line = Layer::underLineLayerInView(&button);
        // The line lies along the bottom edge over the full width: 40 - 2 = 38.
        QCOMPARE(line->frame(), QRectF(0, 38, 100, 2));
        QCOMPARE(line->backgroundColor(), button.palette().color(QPalette::ButtonText));

        button.resize(120, 50);
        // The same line is fitted to the new size and thickness: 50 - 3 = 47.
        Layer::fixUnderLineLayerInView(&button, 3);
        QCOMPARE(line->frame(), QRectF(0, 47, 120, 3));

        button.setChecked(false);
        // For an unchecked button the same call takes the line away.
        Layer::underlineLayerForButton(&button, 2);
        flushDeletes();
        QVERIFY(!Layer::underLineLayerInView(&button));
    }

    void aPartialUnderlineSlidesToItsNewCentre()
    {
        QWidget view;
        view.resize(320, 44);
        ViewLayer *line = Layer::partialUnderlineLayerForView(&view, QSizeF(40, 3), 50);
        // The last argument is the centre of the line: x = 50 - 40 / 2 = 30, and y = 44 - 3 = 41.
        QCOMPARE(line->frame(), QRectF(30, 41, 40, 3));
        QCOMPARE(Layer::sublayerWithTag(&view, Layer::underlineTag), line);

        // With instant changes there would be no running move to look at.
        AnimationStyle::setInstant(false);
        QCOMPARE(Layer::partialUnderlineLayerForView(&view, QSizeF(40, 3), 120), line);
        QAbstractAnimation *move = line->animations().animation(QStringLiteral("position"));
        QVERIFY(move);
        QCOMPARE(move->duration(), 500);
        // Waits while the event loop drives the move; the new x is 120 - 40 / 2 = 100.
        QTRY_COMPARE(line->frame(), QRectF(100, 41, 40, 3));
        // Stopped half-way, the line stands where the move ends.
        Layer::moveLayer(line, QPointF(200, line->position().y()));
        line->animations().remove(QStringLiteral("position"));
        // The position is the centre of the frame, so y is 41 + 3 / 2 = 42.5.
        QCOMPARE(line->position(), QPointF(200, 42.5));
        AnimationStyle::setInstant(true);
        QCOMPARE(ViewLayer::sublayers(&view).size(), 1);
    }

    // The view is 200 by 100, so 199 and 99 are its last pixels. Points that must show lie just
    // outside the fade: a right quarter is 50 pixels wide and starts at 150, so 140 is clear of
    // it; a bottom half starts at 50, so 45 is.
    void fadeMasksSoftenTheEdges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QPoint>>("hidden");
        QTest::addColumn<QList<QPoint>>("shown");
        using P = QList<QPoint>;
        QTest::newRow("both sides") << "both" << P{{0, 50}, {199, 50}} << P{{10, 50}, {100, 50}, {189, 50}};
        QTest::newRow("right quarter") << "right" << P{{199, 50}} << P{{0, 50}, {140, 50}};
        QTest::newRow("left tenth") << "left" << P{{0, 50}} << P{{20, 50}, {199, 50}};
        QTest::newRow("top tenth") << "top" << P{{100, 0}} << P{{100, 20}, {100, 99}};
        QTest::newRow("bottom half") << "bottom" << P{{100, 99}} << P{{100, 0}, {100, 45}};
    }

    void fadeMasksSoftenTheEdges()
    {
        QFETCH(QString, kind);
        QFETCH(QList<QPoint>, hidden);
        QFETCH(QList<QPoint>, shown);
        Backdrop scene(QSize(200, 100));
        if (kind == QLatin1String("both"))
            Layer::fadeOutMaskInView(scene.view);
        else if (kind == QLatin1String("right"))
            Layer::fadeOutMaskInView(scene.view, false, 0.25);
        else if (kind == QLatin1String("left"))
            Layer::fadeOutMaskInView(scene.view, true, 0.1);
        else if (kind == QLatin1String("top"))
            Layer::fadeOutVerticalMaskInView(scene.view, true, 0.1);
        else
            Layer::fadeOutVerticalMaskInView(scene.view, false, 0.5);
        // The limits leave some room, as the middle of an edge pixel lies a little way into the
        // gradient and need not be exactly 0.
        for (const QPoint &point : hidden)
            QVERIFY2(scene.shown(point.x(), point.y()) < 20, qPrintable(QString::number(point.x())));
        for (const QPoint &point : shown)
            QVERIFY2(scene.shown(point.x(), point.y()) > 240, qPrintable(QString::number(point.x())));
    }

    // The points lie far from the diagonal, where smoothing of the edge cannot reach, so the test
    // can ask for exactly 0 and 255.
    void triangularMasksKeepHalfTheView_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPoint>("kept");
        QTest::addColumn<QPoint>("cut");
        QTest::newRow("top left") << 0 << QPoint(10, 10) << QPoint(90, 90);
        QTest::newRow("top right") << 1 << QPoint(90, 10) << QPoint(10, 90);
        QTest::newRow("bottom left") << 2 << QPoint(10, 90) << QPoint(90, 10);
        QTest::newRow("bottom right") << 3 << QPoint(90, 90) << QPoint(10, 10);
    }

    void triangularMasksKeepHalfTheView()
    {
        QFETCH(int, corner);
        QFETCH(QPoint, kept);
        QFETCH(QPoint, cut);
        Backdrop scene(QSize(100, 100));
        Layer::triangularMaskInView(scene.view, unsigned(corner));
        QCOMPARE(scene.shown(kept.x(), kept.y()), 255);
        QCOMPARE(scene.shown(cut.x(), cut.y()), 0);
    }

    void aRoundedTriangleLosesItsCornerAndAnUnknownCornerHidesTheView()
    {
        Backdrop rounded(QSize(100, 100));
        Layer::triangularMaskInView(rounded.view, Layer::TopRight, 30);
        // Taken as a radius, 30 puts the centre of the arc at (70, 30). The point (97, 2) is about
        // 39 away from it and is cut, while (80, 20) is about 14 away and stays.
        QCOMPARE(rounded.shown(97, 2), 0);
        QCOMPARE(rounded.shown(80, 20), 255);
        QCOMPARE(rounded.shown(10, 90), 0);

        Backdrop gone(QSize(100, 100));
        // The corners run from 0 to 3, so 4 names none of them.
        Layer::triangularMaskInView(gone.view, 4);
        QCOMPARE(gone.shown(50, 50), 0);
        QCOMPARE(gone.shown(90, 10), 0);
    }

    void aLayerPaintsOverTheSubviewsWithinItsMask()
    {
        Backdrop scene(QSize(100, 100));
        auto *child = new QWidget(scene.view);
        // The child covers the whole view, so a layer painted beneath the subviews would not be
        // seen.
        child->setGeometry(0, 0, 100, 100);
        auto *square = new ViewLayer(QRectF(20, 20, 40, 40));
        square->setBackgroundColor(Qt::black);
        QPainterPath triangle;
        // The path is in the layer's own coordinates. Moved by (20, 20), its corners in the view
        // are (60, 20), (20, 40) and (60, 60), so (55, 40) is inside, while (22, 22) is in the
        // square but outside the triangle.
        triangle.moveTo(40, 0);
        triangle.lineTo(0, 20);
        triangle.lineTo(40, 40);
        triangle.closeSubpath();
        square->setMaskPath(triangle);
        Layer::addSublayer(scene.view, square, 1);
        QCOMPARE(scene.shown(55, 40), 0);
        QCOMPARE(scene.shown(22, 22), 255);
        // The layer keeps its place when its view grows, and its opacity shows through.
        scene.view->resize(200, 100);
        square->setOpacity(0.5);
        // Half of black over white gives about 128; the margin allows for rounding.
        QVERIFY(qAbs(scene.shown(55, 40) - 128) < 3);
        // The widget spans the whole view, while the frame says where in it the layer paints.
        QCOMPARE(square->geometry(), QRect(0, 0, 200, 100));

        // A higher z paints over a lower one, whatever the order they came in.
        auto *under = new ViewLayer(QRectF(0, 80, 20, 20));
        under->setBackgroundColor(Qt::black);
        auto *over = new ViewLayer(QRectF(0, 80, 20, 20));
        over->setBackgroundColor(Qt::white);
        over->setZPosition(1);
        // The higher layer goes in first, so the order of adding alone would leave the black one
        // on top.
        Layer::addSublayer(scene.view, over, 2);
        Layer::addSublayer(scene.view, under, 3);
        QCOMPARE(scene.shown(10, 90), 255);
        // The list follows the painting order, with the topmost layer last.
        QCOMPARE(ViewLayer::sublayers(scene.view).last(), over);
    }
};

NORVIK_TEST_MAIN(TestLayer)
} // namespace TestLayerScope
#include "TestLayer.moc"
