/*
 * Pushes screens by identifier and looks up the outermost container. Screen makers are registered
 * under a string, and pushWithIdentifier runs the matching one and puts its screen on the
 * navigation stack. Every test starts with a new window whose navigation controller holds a single
 * screen.
 */
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/extensions/ViewControllerAdditions.h"

#include <QtTest>

namespace TestViewControllerAdditionsScope {

using namespace ViewControllerAdditions;

class TestViewControllerAdditions : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;
    NavigationController *navigation = nullptr;
    ViewController *screen = nullptr;
    // Counts runs of the "accountDetail" maker. That maker is registered once for all tests, so
    // init() sets the count back to 0.
    int made = 0;

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        // The maker captures this, so it must not run after the test object is gone.
        registerScreenMaker(QStringLiteral("accountDetail"), [this] {
            ++made;
            auto *detail = new ViewController;
            detail->setTitle(QStringLiteral("Conta"));
            return detail;
        });
    }

    void init()
    {
        made = 0;
        window = new Window;
        screen = new ViewController;
        navigation = new NavigationController(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void cleanup()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aRegisteredScreenIsMadeAndPushed()
    {
        pushWithIdentifier(screen, QStringLiteral("accountDetail"), true);
        // The first screen and the pushed one; the title shows that the second came from the
        // maker.
        QCOMPARE(navigation->viewControllers().size(), 2);
        QCOMPARE(navigation->topViewController()->title(), QStringLiteral("Conta"));
    }

    void anUnknownIdentifierOrNoStackDoesNothing()
    {
        pushWithIdentifier(screen, QStringLiteral("nowhere"), true);
        QCOMPARE(navigation->viewControllers().size(), 1);
        // Has no navigation controller, so the maker must not even run: made stays 0.
        ViewController alone;
        pushWithIdentifier(&alone, QStringLiteral("accountDetail"), false);
        QCOMPARE(made, 0);
        registerScreenMaker(QStringLiteral("accountDetail2"), [] { return new ViewController; });
        // An empty maker replaces the earlier one, after which the identifier behaves like an
        // unknown one.
        registerScreenMaker(QStringLiteral("accountDetail2"), {});
        pushWithIdentifier(screen, QStringLiteral("accountDetail2"), false);
        QCOMPARE(navigation->viewControllers().size(), 1);
    }

    void theRootIsTheOutermostContainer()
    {
        QCOMPARE(rootViewController(screen), navigation);
        // A controller with no container around it is its own root.
        QCOMPARE(rootViewController(navigation), navigation);
    }
};

NORVIK_TEST_MAIN(TestViewControllerAdditions)
} // namespace TestViewControllerAdditionsScope
#include "TestViewControllerAdditions.moc"
