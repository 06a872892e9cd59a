/*
 * Feeds application states to the shared Application and compares the events its delegate
 * receives, in order. The Application outlives each test, so init() brings it back to active
 * before it attaches the recorder, and cleanup() detaches it, leaving no pointer to a fixture that
 * is gone.
 */
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace TestApplicationScope {

class RecordingDelegate : public ApplicationDelegate
{
public:
    QStringList events;
    void applicationWillResignActive() override { events.append(QStringLiteral("resign")); }
    void applicationDidEnterBackground() override { events.append(QStringLiteral("background")); }
    void applicationWillEnterForeground() override { events.append(QStringLiteral("foreground")); }
    void applicationDidBecomeActive() override { events.append(QStringLiteral("active")); }
};

class TestApplication : public QObject
{
    Q_OBJECT

private:
    RecordingDelegate delegate;

private Q_SLOTS:
    void init()
    {
        Application::sharedApplication()->setDelegate(nullptr);
        // Done while no delegate is set, so whatever events this reset causes are recorded by
        // nobody. Without it a test would start in the state the last one left.
        Application::sharedApplication()->applicationStateChanged(Qt::ApplicationActive);
        delegate.events.clear();
        Application::sharedApplication()->setDelegate(&delegate);
    }

    void cleanup() { Application::sharedApplication()->setDelegate(nullptr); }

    // Hidden and suspended both count as background, and a jump still sends the steps between.
    // Suspended followed by active therefore gives all four events, while hidden followed by
    // suspended sends "background" once.
    void stateChangesSendTheEventsInOrder_data()
    {
        QTest::addColumn<QList<Qt::ApplicationState>>("states");
        QTest::addColumn<QStringList>("events");
        using S = QList<Qt::ApplicationState>;
        QTest::newRow("an alert over the app")
            << S{Qt::ApplicationInactive, Qt::ApplicationActive} << QStringList{"resign", "active"};
        QTest::newRow("to the background and back")
            << S{Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationInactive, Qt::ApplicationActive}
            << QStringList{"resign", "background", "foreground", "active"};
        QTest::newRow("straight to the background and back")
            << S{Qt::ApplicationSuspended, Qt::ApplicationActive}
            << QStringList{"resign", "background", "foreground", "active"};
        QTest::newRow("hidden and suspended are one background")
            << S{Qt::ApplicationHidden, Qt::ApplicationSuspended, Qt::ApplicationInactive}
            << QStringList{"resign", "background", "foreground"};
        QTest::newRow("the same state again sends nothing") << S{Qt::ApplicationActive} << QStringList{};
    }

    void stateChangesSendTheEventsInOrder()
    {
        QFETCH(QList<Qt::ApplicationState>, states);
        QFETCH(QStringList, events);
        for (Qt::ApplicationState state : states)
            Application::sharedApplication()->applicationStateChanged(state);
        QCOMPARE(delegate.events, events);
    }

    void theStateFollowsTheGuiApplication()
    {
        // Emits Qt's own signal where the other test calls the method directly, so this one fails
        // if the two are not connected. Active to hidden is a jump and gives two events.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationHidden);
        QCOMPARE(Application::sharedApplication()->state(), Application::State::Background);
        QCOMPARE(delegate.events, (QStringList{"resign", "background"}));
    }
};

NORVIK_TEST_MAIN(TestApplication)
} // namespace TestApplicationScope
#include "TestApplication.moc"
