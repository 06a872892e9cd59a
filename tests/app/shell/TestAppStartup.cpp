/*
 * Exercises the start-up calls against a real window and token store. One fixture is built for the
 * whole run and reset before each test, so the tests share a process but not leftover state. The
 * checks go from the names, through a start with a filled store, to a restart that must drop the
 * old window and keep the token.
 */
#include "app/shell/AppStartup.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"

#include <QGuiApplication>
#include <QTest>

// The start-up that main, the tests and the cold-start benchmark share.
class TestAppStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase() { m_app = std::make_unique<AppFixture>(); }
    void init() { m_app->reset(); }
    void cleanupTestCase() { m_app.reset(); }

    void namesTheApplication()
    {
        const QString organisation = QCoreApplication::organizationName();
        AppStartup::setApplicationNames();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Norvik"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Norvik"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Norvik"));
        // Qt builds the default QSettings location from the organisation name, so the earlier name
        // goes back for the tests that follow.
        QCoreApplication::setOrganizationName(organisation);
    }

    void readsTheStoreAndShowsTheWindow()
    {
        auto store = std::make_shared<MemorySecureStore>();
        // The token goes into the store before the start, because the test expects the start to
        // pick it up from there.
        store->write(TokenManager::tokenKey, QStringLiteral("device-token"));

        const std::unique_ptr<Window> window = AppStartup::start(store);

        QCOMPARE(TokenManager::token(), QStringLiteral("device-token"));
        QCOMPARE(Window::keyWindow(), window.get());
        QVERIFY(window->isVisible());
        QVERIFY(window->rootViewController());
        QVERIFY(window->rootViewController()->isAppearing());
    }

    void restartKeepsTheRememberedDevice()
    {
        TokenManager::setToken(QStringLiteral("remembered"));
        // A QPointer turns null when its object is destroyed, so the check after the restart
        // proves the old window was deleted and not just hidden.
        const QPointer<Window> first = m_app->window();

        m_app->restart();

        QVERIFY(!first);
        QCOMPARE(Window::keyWindow(), m_app->window());
        QCOMPARE(TokenManager::token(), QStringLiteral("remembered"));
    }
};

QTEST_MAIN(TestAppStartup)
#include "TestAppStartup.moc"
