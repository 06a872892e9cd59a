/*
 * Checks the transition that grows a screen out of a rectangle and shrinks it back into it, first
 * through its computed frames and then by running it. The window's root is a list screen that acts
 * as transitioning delegate and owns the single transition object used in both directions.
 * Animations are instant for the whole case, so the results can be read as soon as a call returns.
 * Each test gets a fresh window, which the cleanup destroys along with its screens.
 */
#include "app/shared/GrowFromRectViewTransition.h"
#include "platform/views/ViewController.h"
#include "platform/views/ViewControllerTransitioningDelegate.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QPointer>
#include <QTest>

namespace TestGrowFromRectViewTransitionScope {

const QRect row(0, 180, 375, 75);

// A list that presents its detail growing out of the tapped row, as the movement lists do.
class ListScreen : public ViewController, public ViewControllerTransitioningDelegate
{
public:
    // Returns the address of a member, so the caller must not delete it and the list has to
    // outlive any transition in progress. The origin is copied from selectedRect at this moment.
    ViewControllerAnimatedTransitioning *animationControllerForPresentedController(ViewController *,
                                                                                   ViewController *) override
    {
        transition.setPresenting(true);
        transition.setOriginFrame(selectedRect);
        return &transition;
    }
    ViewControllerAnimatedTransitioning *animationControllerForDismissedController(ViewController *) override
    {
        // Only the direction changes here. The origin frame set when presenting is kept, so the
        // detail shrinks into the row it came from.
        transition.setPresenting(false);
        return &transition;
    }

    // The duration is passed in explicitly; a transition built without an argument has 1.0, as the
    // frames test checks.
    GrowFromRectViewTransition transition{0.3};
    QRect selectedRect;
};

// Keeps the last frame a view had, also after it has gone.
class FrameRecorder : public QObject
{
public:
    using QObject::QObject;
    QRect last;

protected:
    // The rectangle is copied on each move or resize, so it can still be read once the view is
    // destroyed. Returning false lets the view handle the event as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            last = static_cast<QWidget *>(watched)->geometry();
        return false;
    }
};

// The grow-from-rectangle transition: its frames, and a detail screen presented and dismissed through it.
class TestGrowFromRectViewTransition : public QObject
{
    Q_OBJECT

    Window *window = nullptr;

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        window = new Window;
        window->setRootViewController(new ListScreen);
        window->makeKeyAndVisible();
    }

    void cleanup()
    {
        delete window;
        // Objects released with deleteLater are destroyed now, so none of them lives on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void frames_data()
    {
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<QRect>("origin");
        QTest::addColumn<QSize>("detailSize");
        QTest::addColumn<QRect>("start");
        QTest::addColumn<QRect>("end");

        const QRect screen(0, 0, 375, 667);
        QTest::newRow("presenting from a row") << true << row << screen.size() << row << screen;
        QTest::newRow("presenting from no row") << true << QRect() << screen.size() << QRect() << screen;
        // A detail of size 0 by 0 gets the full screen as both start and end, even though a row is
        // given as origin.
        QTest::newRow("presenting a view without a size") << true << row << QSize(0, 0) << screen << screen;
        // Dismissing swaps the frames: it starts at the full 375 by 667 screen and ends at the
        // row.
        QTest::newRow("dismissing into the row") << false << row << screen.size() << screen << row;
    }

    void frames()
    {
        QFETCH(bool, presenting);
        QFETCH(QRect, origin);
        QFETCH(QSize, detailSize);
        QFETCH(QRect, start);
        QFETCH(QRect, end);

        GrowFromRectViewTransition transition;
        QCOMPARE(transition.duration(), 1.0);
        transition.setPresenting(presenting);
        transition.setOriginFrame(origin);
        // This child lives on the stack and leaves the window's children at the end of the
        // function, before the cleanup deletes the window.
        QWidget detail(window);
        detail.setGeometry(QRect(QPoint(0, 0), detailSize));
        QCOMPARE(transition.startFrame(&detail, window), start);
        QCOMPARE(transition.endFrame(&detail, window), end);
    }

    void aViewWithoutASizeEndsAtTheFinalFrame()
    {
        auto *list = static_cast<ListScreen *>(window->rootViewController());
        auto *detail = new ViewController;
        // The transition is run directly here, without the delegate, so the test sets direction
        // and origin itself and deletes the detail at the end.
        detail->resize(0, 0);
        list->transition.setPresenting(true);
        list->transition.setOriginFrame(row);
        bool done = false;
        list->transition.animateTransition(window, list, detail, [&] { done = true; });
        QVERIFY(done);
        QCOMPARE(detail->geometry(), window->rect());
        delete detail;
    }

    void presentsGrownAndDismissesShrunkIntoTheRow()
    {
        auto *list = static_cast<ListScreen *>(window->rootViewController());
        list->selectedRect = row;
        auto *detail = new ViewController;
        detail->setTransitioningDelegate(list);
        FrameRecorder frames;
        detail->installEventFilter(&frames);

        list->presentViewController(detail, true);
        QCOMPARE(list->transition.originFrame(), row);
        QCOMPARE(detail->geometry(), window->rect());

        // The guarded pointer turns null once the detail is destroyed, which happens when the
        // deferred deletions are flushed. The recorder then still holds the last frame, which must
        // be the row.
        QPointer<ViewController> gone(detail);
        detail->dismissViewController(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        QCOMPARE(frames.last, row);
        QVERIFY(!list->transition.isPresenting());
    }
};

NORVIK_TEST_MAIN(TestGrowFromRectViewTransition)
} // namespace TestGrowFromRectViewTransitionScope
#include "TestGrowFromRectViewTransition.moc"
