/*
 * Tests the life cycle of screens and the containers that hold them: window, navigation stack,
 * modal presentation, reveal controller and navigation bar. Recording screens write their load,
 * appear and disappear calls into one shared log, which the tests compare in order after each
 * move. showStack puts a stack on the window and empties the log, so a test sees just its own
 * steps. Animations are instant unless a test switches them on to look at a move that is still
 * under way. Screens that leave are deleted later, so flushDeletes must run before a test can
 * check that they are gone.
 */
#include "support/BrandLook.h"
#include "support/RecordingViewController.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace TestViewControllerScope {

// A screen that notes where it stood when its view was made.
class PlacedScreen : public ViewController
{
public:
    QWidget *windowAtLoad = nullptr;
    QSize sizeAtLoad;

protected:
    void viewDidLoad() override
    {
        // For a widget without a parent, window() returns the widget itself, so a view made too
        // early would be caught by comparing this with the real window.
        windowAtLoad = window();
        sizeAtLoad = size();
    }
};

class TestViewController : public QObject
{
    Q_OBJECT

private:
    QStringList log;
    Window *window = nullptr;

    RecordingViewController *screen(const QString &name) { return new RecordingViewController(name, &log); }

    // A navigation stack with a first screen on a shown window; the log starts empty.
    NavigationController *showStack(ViewController *root)
    {
        auto *navigation = new NavigationController(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Drops the load and appear calls of the first screen, so a later count or comparison
        // starts after the setup.
        log.clear();
        return navigation;
    }

    // Deferred deletes normally wait for the event loop. Sending them by hand, for all objects,
    // destroys the screens that have left at a known point, after which a QPointer to one reads
    // null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QList<QToolButton *> barButtons(NavigationBar *bar)
    {
        QList<QToolButton *> buttons;
        // Hidden buttons are skipped, so the result is what the user sees. The order is that of
        // the child tree and need not be the order on screen.
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->isVisible())
                buttons.append(button);
        }
        return buttons;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        applyBrandLook();
    }

    void init()
    {
        log.clear();
        window = new Window;
    }

    void cleanup()
    {
        delete window;
        flushDeletes();
    }

    void showingTheWindowLoadsAndShowsTheRoot()
    {
        window->setRootViewController(screen(QStringLiteral("A")));
        // Setting the root makes its view at once, but the appear calls wait until the window is
        // shown.
        QCOMPARE(log, QStringList{QStringLiteral("A.load")});
        window->makeKeyAndVisible();
        QCOMPARE(
            log,
            (QStringList{QStringLiteral("A.load"), QStringLiteral("A.willAppear"), QStringLiteral("A.didAppear")}));
        QCOMPARE(Window::keyWindow(), window);
        QCOMPARE(window->size(), QSize(375, 667));
    }

    void pushAndPopRunTheLifeCycleInOrder()
    {
        NavigationController *navigation = showStack(screen(QStringLiteral("A")));
        bool pushed = false;
        navigation->pushViewController(screen(QStringLiteral("B")), true, [&] { pushed = true; });
        QVERIFY(pushed);
        // The new screen loads first. Then both are told what will happen, the leaving one before
        // the arriving one, and afterwards what did happen in the same order.
        QCOMPARE(log, (QStringList{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
        QCOMPARE(navigation->topViewController()->title(), QStringLiteral("B"));
        QCOMPARE(navigation->topViewController()->navigationController(), navigation);

        log.clear();
        bool popped = false;
        // The popped screen is returned still alive and goes with the deferred deletes below. The
        // QPointer shows when that has happened.
        QPointer<ViewController> b = navigation->popViewController(true, [&] { popped = true; });
        QVERIFY(popped);
        QCOMPARE(log, (QStringList{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
        flushDeletes();
        QVERIFY(b.isNull());
        QCOMPARE(navigation->viewControllers().size(), 1);

        log.clear();
        bool completed = false;
        // The root cannot be popped: the call returns null and logs nothing, but the completion
        // still runs, so a caller waiting for it is not left hanging.
        QCOMPARE(navigation->popViewController(true, [&] { completed = true; }), nullptr);
        QVERIFY(completed);
        QVERIFY(log.isEmpty());
    }

    void anAnimatedPushEndsWhenTheSlideHasEnded()
    {
        NavigationController *navigation = showStack(screen(QStringLiteral("A")));
        // Switched on after the stack is shown, so the push is the first move that takes time.
        AnimationStyle::setInstant(false);
        bool pushed = false;
        navigation->pushViewController(screen(QStringLiteral("B")), true, [&] { pushed = true; });
        // While the slide runs, the did calls and the completion are still outstanding; the will
        // calls have already been made.
        QCOMPARE(log.last(), QStringLiteral("B.willAppear"));
        QVERIFY(!pushed);
        QTRY_VERIFY(pushed);
        AnimationStyle::setInstant(true);
        QCOMPARE(log.last(), QStringLiteral("B.didAppear"));
        QCOMPARE(navigation->topViewController()->pos(), QPoint(0, 0));

        // A second operation while one still moves first brings that one to its end.
        AnimationStyle::setInstant(false);
        log.clear();
        navigation->pushViewController(screen(QStringLiteral("C")), true);
        // Even without animation of its own, the pop has to finish the running push first.
        navigation->popViewController(false);
        AnimationStyle::setInstant(true);
        // B.didDisappear and C.didAppear stand before C.willDisappear, so no screen is told that
        // it leaves before it has been told that it arrived.
        QCOMPARE(log,
                 (QStringList{"C.load", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear",
                              "C.willDisappear", "B.willAppear", "C.didDisappear", "B.didAppear"}));
    }

    // Closing the window while screens still move tears them down; the moves that stop then must not call
    // into screens that are half destroyed.
    void closingTheWindowDuringMovesCallsNoDeadScreen_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("presentation") << QStringLiteral("present");
        QTest::newRow("dismissal") << QStringLiteral("dismiss");
        QTest::newRow("push") << QStringLiteral("push");
    }
    void closingTheWindowDuringMovesCallsNoDeadScreen()
    {
        QFETCH(QString, move);
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        // A dismissal needs something to dismiss, so P is presented beforehand, while animations
        // are still instant and the presentation is complete.
        if (move == u"dismiss")
            a->presentViewController(screen(QStringLiteral("P")), false);
        AnimationStyle::setInstant(false);
        if (move == u"present")
            a->presentViewController(screen(QStringLiteral("P")), true);
        else if (move == u"dismiss")
            a->dismissViewController(true);
        else
            navigation->pushViewController(screen(QStringLiteral("B")), true);
        // The will calls of the move just started are expected and are dropped here; what follows
        // comes from tearing down the window.
        log.clear();

        delete window;
        // cleanup deletes this pointer too, and deleting null does nothing.
        window = nullptr;
        flushDeletes();
        AnimationStyle::setInstant(true);

        // Both endings are needed: the comparison is case-sensitive, so "Appear" does not match an
        // entry such as A.didDisappear. Other entries would be allowed, and an empty log passes.
        for (const QString &entry : std::as_const(log))
            QVERIFY2(!entry.endsWith(u"Appear") && !entry.endsWith(u"Disappear"), qPrintable(entry));
    }

    void popToRootAndReplacingTheStackDeleteOnlyTheScreensThatLeave()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        QPointer<ViewController> b = screen(QStringLiteral("B"));
        QPointer<ViewController> c = screen(QStringLiteral("C"));
        navigation->pushViewController(b, false);
        navigation->pushViewController(c, false);
        log.clear();
        const QList<ViewController *> popped = navigation->popToRootViewController(true);
        // The screens that left are returned from the bottom up, without the root that stays.
        QCOMPARE(popped, (QList<ViewController *>{b.data(), c.data()}));
        // B was already covered by C, so it leaves without any appear or disappear call.
        QCOMPARE(log, (QStringList{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
        flushDeletes();
        QVERIFY(b.isNull() && c.isNull());

        QPointer<ViewController> d = screen(QStringLiteral("D"));
        navigation->setViewControllers({d}, false);
        flushDeletes();
        // A is no longer in the list once the stack is replaced, and D, which was never pushed,
        // takes its place as the root.
        QCOMPARE(navigation->viewControllers(), QList<ViewController *>{d.data()});
        QVERIFY(d && d->isVisible());
        // The screen gets the window's 375 by 667 less the height of the bar.
        QCOMPARE(d->geometry(), QRect(0, 0, 375, 667 - NavigationBar::barHeight));
    }

    void presentAndDismissRunTheLifeCycleInOrder()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        QPointer<RecordingViewController> p = screen(QStringLiteral("P"));
        bool presented = false;
        a->presentViewController(p, true, [&] { presented = true; });
        QVERIFY(presented);
        // The outermost container presents, and the presented screen covers the window.
        QCOMPARE(p->presentingViewController(), navigation);
        QCOMPARE(navigation->presentedViewController(), p.data());
        QCOMPARE(p->geometry(), window->rect());
        QCOMPARE(log, (QStringList{"P.load", "A.willDisappear", "P.willAppear", "A.didDisappear", "P.didAppear"}));

        log.clear();
        bool dismissed = false;
        // The presented screen can dismiss itself; the call finds its way to the container that
        // presented it.
        p->dismissViewController(true, [&] { dismissed = true; });
        QVERIFY(dismissed);
        QCOMPARE(log, (QStringList{"P.willDisappear", "A.willAppear", "P.didDisappear", "A.didAppear"}));
        QVERIFY(!navigation->presentedViewController());
        flushDeletes();
        QVERIFY(p.isNull());

        // Nothing to dismiss still completes.
        bool completed = false;
        a->dismissViewController(true, [&] { completed = true; });
        QVERIFY(completed);
    }

    void dismissingFromInsideAPresentedStackDismissesTheStack()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        showStack(a);
        RecordingViewController *inner = screen(QStringLiteral("I"));
        QPointer<NavigationController> presented = new NavigationController(inner);
        a->presentViewController(presented, false);
        QPointer<RecordingViewController> top = screen(QStringLiteral("T"));
        presented->pushViewController(top, false);
        log.clear();
        top->dismissViewController(false);
        // T asks to be dismissed, but the whole stack goes. T gets the calls because it is on top;
        // I, covered below it, gets none.
        QCOMPARE(log, (QStringList{"T.willDisappear", "A.willAppear", "T.didDisappear", "A.didAppear"}));
        flushDeletes();
        QVERIFY(presented.isNull() && top.isNull());
    }

    void viewDidLoadRunsOnce()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        for (int i = 0; i < 3; ++i) {
            navigation->pushViewController(screen(QStringLiteral("B")), false);
            navigation->popViewController(false);
        }
        // The log was emptied after the first load, so zero means that A was not loaded again,
        // although it came back three times.
        QCOMPARE(log.count(QStringLiteral("A.load")), 0);
        QCOMPARE(log.count(QStringLiteral("A.willAppear")), 3);
        // Each round creates a new B, so three loads are three different screens loading once
        // each.
        QCOMPARE(log.count(QStringLiteral("B.load")), 3);
    }

    // A container makes its screens' views once it is placed, inside the window and at their size there.
    void containersMakeTheirScreensViewsInPlace()
    {
        auto *root = new PlacedScreen;
        auto *navigation = new NavigationController(root);
        // Building the container around the screen must not make its view yet, since there is no
        // window to place it in.
        QVERIFY(!root->isViewLoaded());
        window->setRootViewController(navigation);
        QCOMPARE(root->windowAtLoad, window);
        // Equal sizes mean that the screen had its final size before viewDidLoad ran, so layout
        // code there can rely on it.
        QCOMPARE(root->sizeAtLoad, root->size());
        QCOMPARE(root->size().width(), window->width());

        auto *menu = new PlacedScreen;
        auto *front = new PlacedScreen;
        auto *reveal = new RevealViewController(menu, new NavigationController(front));
        QVERIFY(!menu->isViewLoaded() && !front->isViewLoaded());
        window->setRootViewController(reveal);
        // The menu's view is made along with the front's, although the reveal controller starts
        // closed.
        QCOMPARE(menu->windowAtLoad, window);
        QCOMPARE(front->windowAtLoad, window);
        QCOMPARE(front->sizeAtLoad, front->size());
    }

    void segueShowsTheDestinationAfterPreparingIt()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        a->registerSegue(QStringLiteral("segue_detail"), StoryboardSegue::Kind::Show,
                         [this] { return screen(QStringLiteral("D")); });
        a->registerSegue(QStringLiteral("segue_modal"), StoryboardSegue::Kind::Present,
                         [this] { return screen(QStringLiteral("M")); });
        QObject sender;
        a->performSegue(QStringLiteral("segue_detail"), &sender);
        QCOMPARE(a->preparedSegue, QStringLiteral("segue_detail"));
        QCOMPARE(a->preparedSender, &sender);
        // The destination exists but has no view yet when it is prepared, so values handed over
        // there are in place before D loads.
        QCOMPARE(log.first(), QStringLiteral("A.prepare:D"));
        QCOMPARE(log.at(1), QStringLiteral("D.load"));
        QCOMPARE(navigation->topViewController()->title(), QStringLiteral("D"));

        // The segue is registered on D itself, because that is the screen asked to perform it.
        navigation->topViewController()->registerSegue(QStringLiteral("segue_modal"), StoryboardSegue::Kind::Present,
                                                       [this] { return screen(QStringLiteral("M")); });
        navigation->topViewController()->performSegue(QStringLiteral("segue_modal"));
        // Presented by the navigation controller, not by D, in the same way as a direct
        // presentation from a screen in a stack.
        QCOMPARE(navigation->presentedViewController()->title(), QStringLiteral("M"));

        log.clear();
        // Must come before the call that warns, and the text has to match exactly. The test also
        // fails if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "ViewController: no segue named \"segue_none\"");
        a->performSegue(QStringLiteral("segue_none"));
        QVERIFY(log.isEmpty());
    }

    void viewWithTagSearchesTheScreenAndItsSubviews()
    {
        RecordingViewController a(QStringLiteral("A"), &log);
        auto *outer = new QWidget(&a);
        auto *inner = new QLabel(outer);
        auto *second = new QLabel(&a);
        View::setTag(inner, 7);
        View::setTag(second, 7);
        // The nested label wins over the later direct child with the same tag, so the search goes
        // down into each child before moving on to the next.
        QCOMPARE(a.viewWithTag(7), inner);
        View::setTag(&a, 7);
        // The screen's own tag is checked before its children, so it now hides both labels.
        QCOMPARE(a.viewWithTag(7), &a);
        QCOMPARE(a.viewWithTag(8), nullptr);
    }

    void theBarShowsTitleBackButtonAndBarButtons()
    {
        RecordingViewController *a = screen(QStringLiteral("Contas"));
        NavigationController *navigation = showStack(a);
        NavigationBar *bar = navigation->navigationBar();
        QCOMPARE(bar->findChild<QLabel *>()->text(), QStringLiteral("Contas"));
        QVERIFY(barButtons(bar).isEmpty());

        // A black menu image shows in the bar's white.
        QPixmap lines(22, 22);
        lines.fill(Qt::transparent);
        QPainter painter(&lines);
        for (int y : {4, 10, 16})
            painter.fillRect(1, y, 20, 2, Qt::black);
        // Painting has to be finished before the pixmap is copied into the icon.
        painter.end();
        auto *menu = new QAction(QIcon(lines), QString(), a);
        a->navigationItem()->setLeftBarButtonItem(menu);
        QCOMPARE(barButtons(bar).size(), 1);
        const QImage shot = window->grab().toImage();
        const QRect icon = barButtons(bar).first()->geometry();
        // Samples the lower row of the middle stripe, which covers rows 10 and 11 of the 22 high
        // picture. Half of the height left over moves it down to where the centred icon starts: in
        // a button 44 high that gives 11 + 10 + 1 = 22 below its top. The button's geometry is
        // relative to its parent, so this needs that parent and the window to share an origin.
        QCOMPARE(shot.pixelColor(icon.center().x(), icon.top() + 10 + (icon.height() - 22) / 2 + 1), QColor(Qt::white));
        saveScreenshot(window, QStringLiteral("navigation-root"));
        a->navigationItem()->setLeftBarButtonItem(nullptr);

        RecordingViewController *b = screen(QStringLiteral("Movimentos <b>& saldos</b>"));
        auto *filter = new QAction(QStringLiteral("Filtrar"), b);
        b->navigationItem()->setRightBarButtonItem(filter);
        navigation->pushViewController(b, false);
        // Titles are plain text: markup and "&" show as they are.
        QCOMPARE(bar->findChild<QLabel *>()->textFormat(), Qt::PlainText);
        QList<QToolButton *> buttons = barButtons(bar);
        QCOMPARE(buttons.size(), 2);
        // The back button takes its text from the screen below, not from the one on top.
        QCOMPARE(buttons.first()->text(), QStringLiteral("Contas"));
        QCOMPARE(buttons.last()->text(), QStringLiteral("Filtrar"));
        // The child order says nothing about the place on screen, so the positions are compared as
        // well.
        QVERIFY(buttons.last()->x() > buttons.first()->x());
        QSignalSpy triggered(filter, &QAction::triggered);
        // A click on the button has to trigger the screen's own action, once.
        QTest::mouseClick(buttons.last(), Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);

        saveScreenshot(window, QStringLiteral("navigation-bar"));

        // An empty back title leaves the arrow alone; a hidden back button leaves nothing.
        a->navigationItem()->setBackTitle(QString(""));
        QCOMPARE(barButtons(bar).first()->text(), QString());
        b->navigationItem()->setHidesBackButton(true);
        // Just the item on the right is left, so hiding the back button does not touch the
        // screen's own items.
        QCOMPARE(barButtons(bar).size(), 1);
        b->navigationItem()->setHidesBackButton(false);

        QTest::mouseClick(barButtons(bar).first(), Qt::LeftButton);
        QCOMPARE(navigation->topViewController(), a);
        flushDeletes();
        // Back on the root there is no back button, and B's item has left the bar together with B.
        QVERIFY(barButtons(bar).isEmpty());
    }

    void closingTheWindowOverAScreenWithBarItems()
    {
        // The screen below once had the bar: its items go with it while the stack goes.
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        auto *edit = new QAction(QStringLiteral("Editar"), a);
        a->navigationItem()->setRightBarButtonItem(edit);
        navigation->pushViewController(screen(QStringLiteral("B")), false);
        const QList<QToolButton *> shown = barButtons(navigation->navigationBar());
        // The one button is the way back to A; A's own item is not shown while B is on top.
        QCOMPARE(shown.size(), 1);
        // An item of a screen below the top changes nothing on the bar.
        delete edit;
        // Compares pointers, so the bar must have kept the same button and not made a new one with
        // the same look.
        QCOMPARE(barButtons(navigation->navigationBar()), shown);
        a->navigationItem()->setRightBarButtonItem(new QAction(QStringLiteral("Editar"), a));

        delete window;
        // The test has no check after this point: it passes if the window, the bar and A's new
        // item can be torn down without a crash.
        window = nullptr;
        flushDeletes();
    }

    void aHiddenBarGivesTheScreenTheWholeHeight()
    {
        RecordingViewController *a = screen(QStringLiteral("A"));
        NavigationController *navigation = showStack(a);
        navigation->setNavigationBarHidden(true, true);
        // With the bar hidden, the screen takes over its space and has the window's full 667.
        QCOMPARE(a->height(), 667);
        QVERIFY(!navigation->navigationBar()->isVisible());
        navigation->setNavigationBarHidden(false, false);
        QCOMPARE(a->height(), 667 - NavigationBar::barHeight);
        navigation->navigationBar()->setTransparent(true);
        // A transparent bar is still there but takes no height from the screen, which now reaches
        // up behind it.
        QCOMPARE(a->height(), 667);
    }
};

NORVIK_TEST_MAIN(TestViewController)
} // namespace TestViewControllerScope
#include "TestViewController.moc"
