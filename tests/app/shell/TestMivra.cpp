/*
 * Sets up a screen's navigation bar inside a reveal container and follows what opening and closing
 * the menu does to it. Each test starts from a newly presented container whose front is a
 * navigation stack with one screen. The tests move the front view by the bar button, by direct
 * calls or by a click on the lock, then compare the position or count the locks.
 */
#include "app/shell/Mivra.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppTestCase.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QTest>

namespace TestMivraScope {

// A screen's place in the reveal container: its menu button and the lock over the front screen.
class TestMivra : public AppTestCase
{
    Q_OBJECT

    QPointer<RevealViewController> m_reveal;
    QPointer<ViewController> m_front;

    int locks() const
    {
        // Counts instead of looking one up, so that a second lock laid over the first is noticed.
        // The search covers all descendants of the front stack, not just its direct children.
        int count = 0;
        for (QWidget *child : m_reveal->frontViewController()->findChildren<QWidget *>())
            count += View::tag(child) == Mivra::lockingViewTag;
        return count;
    }

protected:
    void initTest() override
    {
        m_front = new ViewController;
        m_front->setTitle(QStringLiteral("Início"));
        // The rear is a plain screen, as these tests look only at the front. Presenting without
        // animation puts the container in place before the test body begins.
        m_reveal = new RevealViewController(new ViewController, new NavigationController(m_front));
        m_app->window()->rootViewController()->presentViewController(m_reveal, false);
    }

private Q_SLOTS:
    void outsideAContainerNothingChanges()
    {
        // This screen was given no container, so the call must leave both the bar items and the
        // back title unset.
        ViewController screen;
        Mivra::setupNavigationBar(&screen);
        QVERIFY(screen.navigationItem()->leftBarButtonItems().isEmpty());
        QVERIFY(!screen.navigationItem()->backTitle());
    }

    void twiceAddsOneItem()
    {
        Mivra::setupNavigationBar(m_front);
        Mivra::setupNavigationBar(m_front);
        QCOMPARE(m_front->navigationItem()->leftBarButtonItems().size(), 1);
        QCOMPARE(m_reveal->positionCallbackReceiver(), m_front.data());
        // The menu's width follows the front screen's: a front 400 wide reveals 320 and keeps 80.
        QCOMPARE(m_reveal->rearViewRevealWidth(), qreal(m_front->width() - 80));
        // The back title must be set but empty, which differs from the unset title of a screen
        // outside a container.
        QCOMPARE(m_front->navigationItem()->backTitle(), std::optional<QString>(QString()));

        m_front->navigationItem()->leftBarButtonItems().first()->trigger();
        QCOMPARE(m_reveal->frontViewPosition(), RevealViewController::FrontViewPosition::Right);
    }

    void openingTwiceAndClosingLeavesNoLock()
    {
        Mivra::setupNavigationBar(m_front);
        m_reveal->setFrontViewPosition(RevealViewController::FrontViewPosition::Right, false);
        QCOMPARE(locks(), 1);
        // Reports the same position a second time by hand; the lock already there must be reused
        // or kept, not doubled.
        Mivra::revealPositionChanged(m_reveal, RevealViewController::FrontViewPosition::Right);
        QCOMPARE(locks(), 1);
        saveScreenshot(m_app->window(), QStringLiteral("menu-open-with-locking-view"));

        m_reveal->setFrontViewPosition(RevealViewController::FrontViewPosition::Left, false);
        // Objects given to deleteLater stay in the widget tree until this event is handled.
        // Sending it now keeps a lock that is already on its way out from being counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(locks(), 0);
    }

    void tapOnTheLockClosesTheMenu()
    {
        Mivra::setupNavigationBar(m_front);
        m_reveal->setFrontViewPosition(RevealViewController::FrontViewPosition::Right, false);
        QWidget *lock = View::viewWithTag(m_reveal->frontViewController(), Mivra::lockingViewTag);
        QVERIFY(lock);

        // The click position is in the lock's own coordinates, hence the centre of its rect.
        QTest::mouseClick(lock, Qt::LeftButton, {}, lock->rect().center());

        QCOMPARE(m_reveal->frontViewPosition(), RevealViewController::FrontViewPosition::Left);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(locks(), 0);
    }
};

NORVIK_TEST_MAIN(TestMivra)
} // namespace TestMivraScope
#include "TestMivra.moc"
