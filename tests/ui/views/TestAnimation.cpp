/*
 * Exercises the view animations against a real window: child controller transitions, blur overlays
 * and snapshots, refresh effects, keyed repeating animations, layer masks and gradient ring
 * drawing. Each test gets a new window with a parent controller and a 200 by 100 container, and
 * recording controllers write their life-cycle calls to one shared log. Tests switch between
 * instant mode, where effects finish inside the call, and running mode, where they poll the event
 * loop to see the states in between.
 */
#include "support/RecordingViewController.h"
#include "support/TestRegistry.h"

#include "platform/views/View.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/ViewLayer.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "ui/views/Animation.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QtTest>

#include <cmath>

namespace TestAnimationScope {

class TestAnimation : public QObject
{
    Q_OBJECT

private:
    // Shared by the controllers of a test, which get its address and append entries such as
    // "C.load"; the order of entries is what the transition tests compare.
    QStringList log;
    Window *window = nullptr;
    RecordingViewController *parent = nullptr;
    QWidget *container = nullptr;

private Q_SLOTS:
    void init()
    {
        // Every test starts instant; one that has to see an animation under way turns this off
        // itself, after its set-up.
        AnimationStyle::setInstant(true);
        // QTest runs all test functions on one object, so entries of the previous test would still
        // be here.
        log.clear();
        window = new Window;
        parent = new RecordingViewController(QStringLiteral("P"), &log);
        container = new QWidget(parent);
        container->setGeometry(10, 20, 200, 100);
        window->setRootViewController(parent);
        window->makeKeyAndVisible();
        // Drops what the parent logged while the window came up, so that tests compare their own
        // events and nothing else.
        log.clear();
    }

    void cleanup()
    {
        // A test may have ended, or failed, with running animations switched on.
        AnimationStyle::setInstant(true);
        delete window;
        // Runs pending deleteLater() calls now, so that no widget of this test lives on into the
        // next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aFirstChildComesInAtOnce()
    {
        auto *child = new RecordingViewController(QStringLiteral("C"), &log);
        bool done = false;
        // With no old child and no animation the callback runs before the call returns, which is
        // why done is checked without waiting.
        Animation::childViewTransitionIn(parent, container, nullptr, child, false, [&done] { done = true; });
        QVERIFY(done);
        QCOMPARE(child->parentViewController(), parent);
        QCOMPARE(child->parentWidget(), container);
        QCOMPARE(child->geometry(), container->rect());
        QCOMPARE(log, (QStringList{"C.load", "C.willAppear", "C.didAppear"}));
    }

    void theOnlyChildFadesOutThenLeaves()
    {
        auto *child = new RecordingViewController(QStringLiteral("C"), &log);
        Animation::childViewTransitionIn(parent, container, nullptr, child, false);
        // Switched off only after the child is in, so that its entrance stays immediate and the
        // fade out alone is timed.
        AnimationStyle::setInstant(false);
        bool done = false;
        Animation::childViewTransitionIn(parent, container, child, nullptr, true, [&done] { done = true; });
        // The child stays attached to its parent controller for as long as the fade runs.
        QCOMPARE(child->parentViewController(), parent);
        // Catches the fade part of the way through; the next check relies on the callback not
        // having run by then.
        QTRY_VERIFY(ViewEffect::alpha(child) < 1.0);
        QVERIFY(!done);
        QTRY_VERIFY(done);
        QVERIFY(!child->parentViewController());
        QVERIFY(!child->parentWidget());
        QCOMPARE(log.last(), QStringLiteral("C.didDisappear"));
        // The child has no parent widget left to delete it, so the test has to.
        delete child;
    }

    void aReplacedChildLeavesOnlyAtTheEnd()
    {
        auto *old = new RecordingViewController(QStringLiteral("O"), &log);
        auto *fresh = new RecordingViewController(QStringLiteral("N"), &log);
        Animation::childViewTransitionIn(parent, container, nullptr, old, false);
        // Forgets the old child's own entrance, leaving just the events of the replacement.
        log.clear();
        AnimationStyle::setInstant(false);
        bool done = false;
        Animation::childViewTransitionIn(parent, container, old, fresh, true, [&done] { done = true; });
        QCOMPARE(fresh->parentViewController(), parent);
        QCOMPARE(old->parentViewController(), parent);
        // The new child is attached at once but starts fully transparent, and both children belong
        // to the parent until the end.
        QCOMPARE(ViewEffect::alpha(fresh), 0.0);
        QTRY_VERIFY(done);
        QVERIFY(!old->parentViewController());
        QCOMPARE(ViewEffect::alpha(fresh), 1.0);
        // The will-calls come at the start and the did-calls at the end, the old child before the
        // new one in each pair.
        QCOMPARE(log, (QStringList{"N.load", "O.willDisappear", "N.willAppear", "O.didDisappear", "N.didAppear"}));
        delete old;
    }

    void theBlurOverlayComesOnceAndGoes()
    {
        Animation::hideViewWithBlur(container);
        // A second call must find the overlay already there and add no other.
        Animation::hideViewWithBlur(container);
        QCOMPARE(container->findChildren<QWidget *>().size(), 1);
        QWidget *overlay = View::viewWithTag(container, Animation::blurOverlayTag);
        QVERIFY(overlay);
        QCOMPARE(overlay->geometry(), container->rect());
        Animation::removeBlurViewFrom(container);
        QVERIFY(!View::viewWithTag(container, Animation::blurOverlayTag));
        // Removing when no overlay is left must do nothing.
        Animation::removeBlurViewFrom(container);
    }

    void snapshotsAndBlurs()
    {
        QWidget empty;
        // A view without width has nothing to draw and gives a null image.
        empty.resize(0, 10);
        QVERIFY(Animation::captureView(&empty).isNull());

        QImage sharp(640, 960, QImage::Format_ARGB32_Premultiplied);
        // At ratio 2 the image is 320 by 480 points, so filling 160 points blackens the left 320
        // pixels and puts the edge at pixel column 320.
        sharp.setDevicePixelRatio(2.0);
        sharp.fill(Qt::white);
        QPainter(&sharp).fillRect(QRectF(0, 0, 160, 480), Qt::black);
        const QImage blurred = Animation::blurredImage(sharp);
        QCOMPARE(blurred.size(), QSize(640, 960));
        // The pixel size is kept but the ratio falls back to 1, so the result measures twice as
        // many points each way as the source.
        QCOMPARE(blurred.devicePixelRatio(), 1.0);
        // Black and white run into each other at the edge, and far from it stay as they were.
        const int edge = qGray(blurred.pixel(320, 480));
        QVERIFY(edge > 60 && edge < 200);
        // Pixels 220 and 180 columns from the edge stay pure black and white, so the blur has to
        // reach less far than that.
        QCOMPARE(qGray(blurred.pixel(100, 480)), 0);
        QCOMPARE(qGray(blurred.pixel(500, 480)), 255);
        QCOMPARE(qAlpha(blurred.pixel(500, 480)), 255);

        bool drawn = false;
        const QImage made = Animation::createImageWithSize(container, QSizeF(10, 20), [&drawn](QPainter &painter) {
            drawn = true;
            painter.fillRect(0, 0, 5, 5, Qt::red);
        });
        QVERIFY(drawn);
        // The size is asked for in points and the image made in device pixels, scaled by the
        // container's ratio.
        QCOMPARE(made.size(), QSize(10, 20) * container->devicePixelRatioF());
        QCOMPARE(made.pixelColor(1, 1), QColor(Qt::red));
        // What the callback leaves unpainted stays transparent.
        QCOMPARE(qAlpha(made.pixel(8, 18)), 0);
    }

    void theSlidingRefreshMovesBothWays()
    {
        auto *content = new QWidget(container);
        content->setGeometry(0, 0, 200, 100);
        AnimationStyle::setInstant(false);
        bool finished = false;
        Animation::animateSlidingRefreshForView(content, container, Animation::SlideLeft,
                                                [&finished](bool ok) { finished = ok; });
        // The content starts one container width to the right and slides in to 0, with a second
        // widget beside it for the duration.
        QCOMPARE(content->x(), 200);
        QCOMPARE(container->findChildren<QWidget *>().size(), 2);
        QTRY_VERIFY(finished);
        QCOMPARE(content->pos(), QPoint(0, 0));
        // The extra widget goes through deleteLater(), so the child count drops only once deferred
        // deletes are delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(container->findChildren<QWidget *>().size(), 1);

        AnimationStyle::setInstant(true);
        bool dissolved = false;
        Animation::animateDissolveRefreshForView(content, container, [&dissolved](bool ok) { dissolved = ok; });
        QVERIFY(dissolved);
    }

    void repeatingAnimationsRunUnderTheirKeys()
    {
        // The animations have to be running to be looked up by key.
        AnimationStyle::setInstant(false);
        Animation::spinForDuration(container, 1.0, false, 0);
        auto *spin = qobject_cast<QPropertyAnimation *>(ViewEffect::of(container)->animations().animation("Spin"));
        QVERIFY(spin);
        // One full turn, minus two pi in float precision; widening the float keeps the comparison
        // with the animation's double exact.
        QCOMPARE(spin->endValue().toDouble(), double(-6.2831855f));
        // A repeat count of 0 still plays once.
        QCOMPARE(spin->loopCount(), 1);
        Animation::stopSpin(container);
        QVERIFY(!ViewEffect::of(container)->animations().animation("Spin"));
        QCOMPARE(ViewEffect::of(container)->rotation(), 0.0);

        Animation::pulseForDuration(container, 0.2, true, 3);
        auto *pulse =
            qobject_cast<QPropertyAnimation *>(ViewEffect::of(container)->animations().animation("pulseOpacity"));
        QCOMPARE(pulse->keyValueAt(0.5).toDouble(), 0.0);
        QCOMPARE(pulse->endValue().toDouble(), 1.0);
        // One pulse goes out and back, 200 ms each way: opacity reaches 0 at the midpoint and 1
        // again at 400 ms.
        QCOMPARE(pulse->duration(), 400);
        QCOMPARE(pulse->loopCount(), 3);
        Animation::stopPulse(container);
        QCOMPARE(ViewEffect::alpha(container), 1.0);

        // Instant, an endless zoom ends at once and the view takes back its own scale.
        AnimationStyle::setInstant(true);
        Animation::zoomToScale(container, 1.5, 1.0, 0.3, true, UINT_MAX);
        QVERIFY(!ViewEffect::of(container)->animations().animation("PopZoom"));
        QCOMPARE(ViewEffect::of(container)->scale(), 1.0);
    }

    void aMaskAnimationLeavesTheLayersOwnPath()
    {
        auto *layer = new ViewLayer(QRectF(0, 0, 50, 50));
        layer->addTo(container);
        QPainterPath own;
        own.addRect(0, 0, 50, 50);
        layer->setPath(own);
        QPainterPath from;
        from.addRect(0, 0, 10, 10);
        QPainterPath to;
        to.addRect(0, 0, 40, 40);
        AnimationStyle::setInstant(false);
        Animation::animateLayerMask(layer, from, to, 0.2);
        // Sees the mask between its 10 and 40 point wide ends; the test against the layer's own
        // path rules out the resting state, which is 50 wide.
        QTRY_VERIFY(layer->path() != own && layer->path().boundingRect().width() > 11);
        // Afterwards the layer shows its own path again, not the one the animation ended on.
        QTRY_COMPARE(layer->path(), own);
    }

    // Draws half a ring, from 0 to pi with radii 50 to 90, in four segments and samples the middle
    // of each.
    void theRingPaintsOneColourPerSegment()
    {
        QList<float> asked;
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Animation::drawGradientInContext(
            painter, 0, float(M_PI), [](float) { return 50.0f; }, [](float) { return 90.0f; },
            [&](float progress) {
                // The colour is asked for twice per segment, both times with the progress at the
                // segment's start, so progress * 4 gives the index 0 to 3.
                asked.append(progress);
                return colours.value(int(progress * 4));
            },
            4, QPointF(100, 100), 1.0f, QColor(), 0);
        painter.end();
        QCOMPARE(asked, (QList<float>{0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f}));
        for (int k = 0; k < 4; ++k) {
            // The middle of segment k at radius 70, halfway across the band. For k = 0 the angle
            // is 22.5 degrees and the pixel (165, 127).
            const double angle = M_PI * (k + 0.5) / 4;
            const QPoint at(qRound(100 + 70 * std::cos(angle)), qRound(100 + 70 * std::sin(angle)));
            QCOMPARE(image.pixelColor(at), colours[k]);
        }
        // With y growing downwards the half ring lies below the centre; this pixel is above it and
        // must stay untouched.
        QCOMPARE(qAlpha(image.pixel(100, 30)), 0);

        const auto radius = [](float) { return 10.0f; };
        // An angle that is not a number gives an empty path.
        QVERIFY(Animation::newPathForTrapezoidWithStartingAngle(NAN, 1, radius, radius, 4, QPointF()).isEmpty());
        const QPainterPath outline = Animation::newPathForTrapezoidWithStartingAngle(
            0, float(M_PI / 2), [](float) { return 50.0f; }, [](float) { return 90.0f; }, 4, QPointF(100, 100));
        QVERIFY(outline.contains(QPointF(100 + 70 * std::cos(M_PI / 4), 100 + 70 * std::sin(M_PI / 4))));
        QVERIFY(!outline.contains(QPointF(100 - 70, 100)));
        // 5 + 10 * cos(pi) = -5; rounding to whole points removes what float pi leaves in y.
        QCOMPARE(Animation::pointForTrapezoidWithAngle(float(M_PI), 10, QPointF(5, 5)).toPoint(), QPoint(-5, 5));
    }
};

NORVIK_TEST_MAIN(TestAnimation)
} // namespace TestAnimationScope
#include "TestAnimation.moc"
