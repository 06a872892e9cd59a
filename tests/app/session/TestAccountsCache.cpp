/*
 * Exercises the account list that a session holds: loading and filtering it, marking it stale,
 * choosing its default account, and ignoring replies meant for a session that has ended. The tests
 * log in afresh, and several set a fault on the sandbox server to delay, replace or fail the
 * account reply. They then wait on the cache itself or on the server's requests. One observer,
 * registered for the whole case, counts reload notifications in m_reloads, which starts from zero
 * in each test.
 */
#include "app/base/GenericViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/AccountsCache.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NotificationCenter.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/RecordingSessionDelegate.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestAccountsCacheScope {

const QString accountsPath = QStringLiteral("accounts");

// The running session; null without one.
Session *session()
{
    return SessionCalls::shared()->session();
}

// Looks the session up on each call, so after a new login it reaches the new session's cache. It
// dereferences the session and so needs one running.
AccountsCache &accounts()
{
    return session()->accounts();
}

// A reply of the account list whose accounts carry these default flags.
// Accounts X1, X2, ...; the last one is the login's A1001 when loginListed.
QByteArray accountsWithDefaults(const QList<bool> &defaults, bool loginListed = false)
{
    QStringList list;
    for (int i = 0; i < defaults.size(); ++i) {
        // With three flags and loginListed, the ids are X1, X2 and A1001, while the account
        // numbers stay 1, 2 and 3.
        const bool login = loginListed && i == defaults.size() - 1;
        list.append(QStringLiteral(R"({"id":"%1","accountNumber":"%2","default":%3})")
                        .arg(login ? QStringLiteral("A1001") : QStringLiteral("X%1").arg(i + 1))
                        .arg(i + 1)
                        .arg(defaults[i] ? u"true" : u"false"));
    }
    // An empty list joins to nothing and leaves "bankAccountView":[], a well-formed reply without
    // accounts.
    return QStringLiteral(R"({"code":"ok","data":{"bankAccountView":[%1]}})").arg(list.join(u',')).toUtf8();
}

// The session's accounts: their loads and what a reply replaces, staleness and its reload, the default account,
// and the rule that a reply of an ended session changes nothing.
class TestAccountsCache : public AppTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingSessionDelegate> m_delegate;
    // Serves as the observer's identity: cleanupCase hands over its address to take the handler
    // out again.
    QObject m_listener;
    int m_reloads = 0;

    bool logIn() { return m_delegate->logIn(DemoCustomers::maria, DemoCustomers::mariaPassword); }

    // Returns true once the completion has run, whether the load succeeded or not, so the tests
    // check the list afterwards.
    bool populate()
    {
        bool done = false;
        accounts().populate([&done](bool, const Error &) { done = true; });
        return AppFixture::waitFor([&done] { return done; });
    }

protected:
    void initCase() override
    {
        // The handler captures this, and the notification centre is shared, so the observer must
        // be removed before the test object goes.
        NotificationCenter::defaultCenter()->addObserver(
            &m_listener, QString::fromLatin1(AccountsCache::reloadedNotification),
            [this](const NotificationCenter::Notification &) { ++m_reloads; });
    }
    void initTest() override
    {
        m_delegate = std::make_unique<RecordingSessionDelegate>();
        m_reloads = 0;
    }
    void cleanupCase() override
    {
        NotificationCenter::defaultCenter()->removeObserver(&m_listener);
        m_delegate.reset();
    }

private Q_SLOTS:
    void accountsHeldBackUntilAfterLogoutChangeNothing()
    {
        QVERIFY(logIn());
        // The delay keeps the load under way while the logout runs, so its reply finds the session
        // already over.
        m_app->server().setFault("GET", accountsPath, {.delayMs = 300});
        int completions = 0;
        accounts().populate([&](bool, const Error &) { ++completions; });
        NVSessionManager::sharedManager()->logoutUser();
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->logouts == 1; }));
        // The accounts' reply has come back too.
        QVERIFY(AppFixture::waitForRequestsDone());

        QVERIFY(!session());
        // The caller is not called back at all, not even with an error.
        QCOMPARE(completions, 0);
        QCOMPARE(m_reloads, 0);
    }

    void deletedScreenGetsNothing()
    {
        QVERIFY(logIn());
        m_app->server().setFault("GET", accountsPath, {.delayMs = 200});
        auto *screen = new GenericViewController(AppFixture::calls());
        bool reached = false;
        accounts().populate(screen->weakly([&](bool, const Error &) { reached = true; }));
        delete screen;
        // The filled list shows that the reply arrived and the cache took it, so an unset flag
        // below means the callback was withheld, not that the reply is still to come.
        QVERIFY(AppFixture::waitFor([] { return !accounts().list().isEmpty(); }));
        QVERIFY(!reached);
    }

    void filterReplacesAccountsForEveryReader()
    {
        QVERIFY(logIn());
        QVERIFY(populate());
        QCOMPARE(accounts().list().size(), 6);

        std::shared_ptr<BankAccountResponseWrapper> reply;
        GenericViewController screen(AppFixture::calls());
        screen.loadSessionAccounts(QStringLiteral("liabilities"),
                                   [&](const auto &response, const Error &) { reply = response; });
        QVERIFY(AppFixture::waitFor([&] { return bool(reply); }));

        QCOMPARE(m_app->sandbox().last(accountsPath).query.value(QStringLiteral("filter")),
                 QStringLiteral("liabilities"));
        QCOMPARE(accounts().list().size(), 1);
        QCOMPARE(accounts().list().first()->accountId, QStringLiteral("A1004"));
        QCOMPARE(accounts().types().size(), 1);
        // Compares shared pointers: the screen and the cache must hold the very same reply, not
        // two equal ones.
        QCOMPARE(accounts().response(), reply);
        // One notification for the full load of six accounts, one for the filtered load that
        // replaced them.
        QCOMPARE(m_reloads, 2);
    }

    void defaultAccount_data()
    {
        QTest::addColumn<QList<bool>>("defaults");
        QTest::addColumn<bool>("loginListed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two default: the later") << QList<bool>{true, false, true} << false << QStringLiteral("X3");
        QTest::newRow("one default") << QList<bool>{false, true} << false << QStringLiteral("X2");
        // The login's account stands last, behind X1 and X2, so this result cannot come from
        // simply taking the first.
        QTest::newRow("none, the login's account listed")
            << QList<bool>{false, false, false} << true << QStringLiteral("A1001");
        // Another access group's list: the login's account is not among them.
        QTest::newRow("none: the first of the list") << QList<bool>{false, false} << false << QStringLiteral("X1");
    }
    void defaultAccount()
    {
        QFETCH(QList<bool>, defaults);
        QFETCH(bool, loginListed);
        QFETCH(QString, expected);
        QVERIFY(logIn());
        m_app->server().setFault(
            "GET", accountsPath,
            {.contentType = QByteArray("application/json"), .body = accountsWithDefaults(defaults, loginListed)});
        QVERIFY(populate());
        QCOMPARE(accounts().list().size(), defaults.size());
        QCOMPARE(accounts().defaultAccount()->accountId, expected);
    }

    void noDefaultAccountForAnEmptyList()
    {
        QVERIFY(logIn());
        m_app->server().setFault("GET", accountsPath,
                                 {.contentType = QByteArray("application/json"), .body = accountsWithDefaults({})});
        QVERIFY(populate());
        QVERIFY(!accounts().defaultAccount());
    }

    // Fresh accounts are not asked for again; stale ones are, at once, and a reader hears of the new records.
    void markingStaleReloadsAtOnce()
    {
        QVERIFY(logIn());
        QVERIFY(populate());
        // The load above was a request and a notification of its own; both counts restart so that
        // what follows is measured alone.
        m_app->server().clearJournal();
        m_reloads = 0;
        accounts().reloadIfStale();
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(accountsPath), 0);

        accounts().markStale();
        // Still stale right after the call: the reload has been started, but its reply needs the
        // event loop to run.
        QVERIFY(accounts().isStale());
        QVERIFY(AppFixture::waitFor([] { return !accounts().isStale(); }));
        QCOMPARE(m_app->requestsTo(accountsPath), 1);
        QCOMPARE(m_reloads, 1);
        QCOMPARE(accounts().list().size(), 6);
    }

    void oneStaleReloadRunsAtATime()
    {
        QVERIFY(logIn());
        m_app->server().setFault("GET", accountsPath, {.delayMs = 200});
        // The first call starts the load, and the 200 ms delay keeps it running while the next two
        // calls come in. They must join it rather than send requests of their own, so three calls
        // make one request.
        accounts().markStale();
        accounts().markStale();
        accounts().reloadIfStale();
        QVERIFY(AppFixture::waitFor([] { return !accounts().isStale(); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(accountsPath), 1);
    }

    // The reload fails: the balances stay stale, and the next reader's reload is made.
    void aFailedReloadIsLeftForTheNextReader()
    {
        QVERIFY(logIn());
        m_app->server().setFault("GET", accountsPath, {.status = 500});
        accounts().markStale();
        // Waits for the request to finish, since waiting for the accounts to become fresh would
        // run out here.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(accountsPath), 1);
        QVERIFY(accounts().isStale());
        QCOMPARE(m_reloads, 0);

        m_app->server().clearFaults();
        accounts().reloadIfStale();
        QVERIFY(AppFixture::waitFor([] { return !accounts().isStale(); }));
        QCOMPARE(m_app->requestsTo(accountsPath), 2);
    }

    // The session ends while a stale reload runs: its reply changes nothing, and the next session's reload is
    // not held back by it.
    void aStaleReloadOfAnEndedSessionChangesNothing()
    {
        QVERIFY(logIn());
        m_app->server().setFault("GET", accountsPath, {.delayMs = 300});
        accounts().markStale();
        NVSessionManager::sharedManager()->logoutUser();
        QVERIFY(!session());
        QVERIFY(logIn());
        // A new session's cache is empty yet not stale: staleness has to be marked and does not
        // follow from having no accounts.
        QVERIFY(!accounts().isStale());
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(accounts().list().isEmpty());
        QCOMPARE(m_reloads, 0);

        // The ended session's load went with it, sent or not.
        const int sent = m_app->requestsTo(accountsPath);
        // A marker of a running reload left over from the old session would swallow this call, and
        // the accounts would stay stale.
        accounts().markStale();
        QVERIFY(AppFixture::waitFor([] { return !accounts().isStale(); }));
        QCOMPARE(m_app->requestsTo(accountsPath), sent + 1);
        QCOMPARE(accounts().list().size(), 6);
    }
};

NORVIK_TEST_MAIN(TestAccountsCache)
} // namespace TestAccountsCacheScope
#include "TestAccountsCache.moc"
