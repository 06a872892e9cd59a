/*
 * Checks how a presented screen's delegate can supply its own animators for presenting and
 * dismissing. The delegate hands out two animators that store their arguments and keep the
 * completion, so a test can look at the state halfway through a change and then end it by calling
 * the stored function. Screens write their appearance calls to a shared log, which shows what has
 * happened before and after that point. Each test gets a fresh window with screen A as its root.
 */
#include "support/RecordingViewController.h"
#include "support/TestRegistry.h"

#include "platform/views/ViewControllerAnimatedTransitioning.h"
#include "platform/views/ViewControllerTransitioningDelegate.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QPointer>
#include <QtTest>

namespace TestViewControllerTransitioningScope {

// Records what it is given and holds the completion until the test lets it go.
class HeldAnimator : public ViewControllerAnimatedTransitioning
{
public:
    void animateTransition(QWidget *container, ViewController *from, ViewController *to,
                           std::function<void()> completion) override
    {
        this->container = container;
        this->from = from;
        this->to = to;
        // Copied during the call, so the check sees the geometry the screen had when the animation
        // began, whatever is done to it later.
        arrivingGeometry = to->geometry();
        // Kept instead of called: the change stays open after animateTransition returns, until a
        // test calls finish().
        finish = std::move(completion);
    }

    QWidget *container = nullptr;
    ViewController *from = nullptr;
    ViewController *to = nullptr;
    QRect arrivingGeometry;
    std::function<void()> finish;
};

class Transitions : public ViewControllerTransitioningDelegate
{
public:
    ViewControllerAnimatedTransitioning *animationControllerForPresentedController(ViewController *,
                                                                                   ViewController *) override
    {
        return &presenting;
    }
    ViewControllerAnimatedTransitioning *animationControllerForDismissedController(ViewController *) override
    {
        return &dismissing;
    }

    // Held by value, so the pointers returned above are valid only as long as this delegate lives.
    HeldAnimator presenting;
    HeldAnimator dismissing;
};

// A presented screen's own animations: the animator gets the window and the two screens, and the change ends
// when the animator says so.
class TestViewControllerTransitioning : public QObject
{
    Q_OBJECT

    QStringList log;
    Window *window = nullptr;

    // Runs the pending deleteLater() calls at once, for every receiver, without waiting for an
    // event loop to do it.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        log.clear();
        window = new Window;
        window->setRootViewController(new RecordingViewController(QStringLiteral("A"), &log));
        window->makeKeyAndVisible();
        // Showing the window may log A's own appearance; clearing again leaves only what the test
        // causes.
        log.clear();
    }

    void cleanup()
    {
        delete window;
        flushDeletes();
    }

    void theAnimatorPresentsAndDismissesInPlaceOfTheSlide()
    {
        Transitions transitions;
        ViewController *root = window->rootViewController();
        auto *detail = new RecordingViewController(QStringLiteral("B"), &log);
        detail->setTransitioningDelegate(&transitions);
        bool presented = false;
        // Passing true is enough for the animator to be asked, even though initTestCase has made
        // animations instant.
        root->presentViewController(detail, true, [&] { presented = true; });

        QCOMPARE(transitions.presenting.container, window);
        QCOMPARE(transitions.presenting.from, root);
        QCOMPARE(transitions.presenting.to, detail);
        QCOMPARE(transitions.presenting.arrivingGeometry, window->rect());
        QVERIFY(!presented);
        QCOMPARE(log.last(), QStringLiteral("B.willAppear"));
        transitions.presenting.finish();
        QVERIFY(presented);
        QCOMPARE(log.last(), QStringLiteral("B.didAppear"));

        // Turns null when the screen is deleted, so it can be tested after the raw pointer has
        // become useless.
        QPointer<ViewController> leaving(detail);
        bool dismissed = false;
        detail->dismissViewController(true, [&] { dismissed = true; });
        QCOMPARE(transitions.dismissing.from, detail);
        QCOMPARE(transitions.dismissing.to, root);
        QVERIFY(!dismissed);
        transitions.dismissing.finish();
        QVERIFY(dismissed);
        QCOMPARE(log.last(), QStringLiteral("A.didAppear"));
        flushDeletes();
        QVERIFY(leaving.isNull());
    }

    void withoutAnimationTheAnimatorIsNotAsked()
    {
        Transitions transitions;
        auto *detail = new RecordingViewController(QStringLiteral("B"), &log);
        detail->setTransitioningDelegate(&transitions);
        window->rootViewController()->presentViewController(detail, false);
        // Only animateTransition sets this field, so null means the animator never ran.
        QCOMPARE(transitions.presenting.to, nullptr);
        QCOMPARE(detail->geometry(), window->rect());
        detail->dismissViewController(false);
        QCOMPARE(transitions.dismissing.from, nullptr);
    }
};

NORVIK_TEST_MAIN(TestViewControllerTransitioning)
} // namespace TestViewControllerTransitioningScope
#include "TestViewControllerTransitioning.moc"
