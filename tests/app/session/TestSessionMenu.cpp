#include "app/session/NVSessionManager.h"
#include "client/models/menu/MenuWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/SessionMenu.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/LoginDriver.h"
#include "support/RecordingSessionDelegate.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestSessionMenuScope {

const QString menuPath = QStringLiteral("menu");

// The running session; null without one.
Session *session()
{
    return SessionCalls::shared()->session();
}

SessionMenu &menu()
{
    return session()->menu();
}

// The side menu the session loads: its items, its retries after failures and what stops them, and the rule that
// a reply of an ended session changes nothing.
class TestSessionMenu : public AppTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingSessionDelegate> m_delegate;

    bool logIn(bool rememberMe = false)
    {
        return m_delegate->logIn(DemoCustomers::maria, DemoCustomers::mariaPassword, rememberMe);
    }

    bool quickLogIn()
    {
        const int before = m_delegate->loginsOk;
        const QStringList digits = DemoCustomers::mariaPin.split(QString(), Qt::SkipEmptyParts);
        return NVSessionManager::sharedManager()->performLoginWithPin(digits, nullptr).isNull()
            && AppFixture::waitFor([&] { return m_delegate->loginsOk > before; });
    }

    // Waits until the menu's load and retries have ended and the window is quiet, so that a retry that should not
    // come would have been sent.
    void waitForTheRound()
    {
        QVERIFY(AppFixture::waitFor([] { return !menu().isLoading(); }));
        QVERIFY(m_app->waitUntilQuiet());
    }

protected:
    void initTest() override { m_delegate = std::make_unique<RecordingSessionDelegate>(); }
    void cleanupCase() override { m_delegate.reset(); }

private Q_SLOTS:
    void menuArrives()
    {
        QVERIFY(logIn());
        QVERIFY(AppFixture::waitFor([] { return !menu().items().isEmpty(); }));
        const auto &items = menu().items();
        QVERIFY(items.size() > 5);
        QCOMPARE(items.first()->icon, QStringLiteral("menu_home"));
        auto parent =
            std::find_if(items.cbegin(), items.cend(), [](const auto &item) { return item->items.size() == 3; });
        QVERIFY(parent != items.cend());
        QVERIFY(!menu().isLoading());
        QCOMPARE(menu().numberOfTries(), 0);
    }

    // A failing menu is asked for again at once, five times, and then left empty.
    void fiveRetriesAfterTheFirstTry()
    {
        m_app->server().setFault("GET", menuPath, {.status = 500});
        QVERIFY(logIn());
        waitForTheRound();
        QCOMPARE(m_app->requestsTo(menuPath), 6);
        QCOMPARE(menu().numberOfTries(), 6);
        QVERIFY(menu().items().isEmpty());
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
    }

    void menuRetriesAreRenewedForEachLogin()
    {
        QVERIFY(logIn(true));
        QVERIFY(AppFixture::waitFor([] { return !menu().items().isEmpty(); }));
        NVSessionManager::sharedManager()->endSession();
        m_app->server().clearJournal();
        m_app->server().setFault("GET", menuPath, {.status = 500});

        QVERIFY(logIn());
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(menuPath) == 6; }));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(menuPath), 6);

        QVERIFY(quickLogIn());
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(menuPath) == 12; }));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(menuPath), 12);
        QVERIFY(menu().items().isEmpty());
    }

    // A reply saying that the bank no longer knows the session ends it, and nothing is asked again.
    void aSessionEndingReplyStopsTheRetries()
    {
        m_app->server().setFault("GET", menuPath,
                                 {.status = 401,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"invalid_token_for_channel","message":"Sessão )"
                                                     R"(terminada no banco."})")});
        QVERIFY(logIn());
        waitForTheRound();
        QCOMPARE(m_app->requestsTo(menuPath), 1);
        QCOMPARE(menu().numberOfTries(), 0);
        QVERIFY(ExpiryDriver::alert());
        QVERIFY(!NVSessionManager::sharedManager()->isSessionRunning());
    }

    // The session ends while its menu loads: the reply, good or failed, neither fills the menu nor retries.
    void aReplyOfAnEndedSessionChangesNothing_data()
    {
        QTest::addColumn<SandboxFault>("reply");
        QTest::newRow("the menu") << SandboxFault{.delayMs = 300};
        QTest::newRow("a failure") << SandboxFault{.status = 500, .delayMs = 300};
    }
    void aReplyOfAnEndedSessionChangesNothing()
    {
        QFETCH(SandboxFault, reply);
        m_app->server().setFault("GET", menuPath, reply);
        QVERIFY(logIn());
        QVERIFY(menu().isLoading());
        NVSessionManager::sharedManager()->endSession();
        QVERIFY(!session());
        QVERIFY(m_app->waitUntilQuiet());

        // No retry: the menu went with its session.
        QVERIFY(m_app->requestsTo(menuPath) <= 1);
        QVERIFY(!session());
    }

    void accessGroupsAreTheSessionsCompanies_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("groups");
        QTest::newRow("a private customer") << DemoCustomers::maria << DemoCustomers::mariaPassword << 1;
        QTest::newRow("a company's user") << DemoCustomers::joao << DemoCustomers::joaoPassword << 2;
    }
    void accessGroupsAreTheSessionsCompanies()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, groups);
        QVERIFY(!session());
        QVERIFY(m_delegate->logIn(user, password));
        QCOMPARE(menu().accessGroups().size(), groups);
        NVSessionManager::sharedManager()->endSession();
        QVERIFY(!session());
    }
};

NORVIK_TEST_MAIN(TestSessionMenu)
} // namespace TestSessionMenuScope
#include "TestSessionMenu.moc"
