#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "support/CallOutcome.h"
#include "support/RecordingScreen.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/requests/authentication/LoginService.h"
#include "client/session/KeychainSecureStore.h"
#include "support/DemoCustomers.h"

#include <QSettings>
#include <QTest>
#include <QUuid>

namespace TestKeychainStoreScope {

// Against the desktop's real keychain: runs inside a D-Bus session with an unlocked keyring (scripts/test).
class TestKeychainStore : public SandboxTestCase
{
    Q_OBJECT

    // A service name of its own, so that the test never meets the app's items.
    const QString m_service = QStringLiteral("NorvikTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    // What the app does at start-up: the keychain is read afresh.
    void restart() { TokenManager::setSecureStore(std::make_shared<KeychainSecureStore>(m_service)); }
    // The item holds "first", written by another store and finished.
    void storeFirst(const QString &key) const
    {
        KeychainSecureStore earlier(m_service);
        earlier.write(key, QStringLiteral("first"));
        earlier.waitForPendingWrites();
    }

    void finishWrites() { TokenManager::secureStore()->waitForPendingWrites(); }

protected:
    void initTest() override { restart(); }

private Q_SLOTS:
    void cleanup()
    {
        TokenManager::forgetDevice();
        finishWrites();
    }

    void rememberedDeviceSurvivesARestart()
    {
        QVERIFY(TokenManager::token().isNull());
        RecordingScreen screen;
        CallOutcome login;
        const auto service = std::make_shared<LoginService>(DemoCustomers::maria, DemoCustomers::mariaPassword,
                                                            TokenManager::deviceId());
        login.start(service, &screen);
        QVERIFY(login.wait());
        SessionCalls::shared()->takeLogin(*service, login.result());
        QCOMPARE(login.successes(), 1);
        const QString token = TokenManager::token();
        QVERIFY(!token.isEmpty());
        finishWrites();

        restart();
        QCOMPARE(TokenManager::token(), token);
        QVERIFY(!QSettings().contains(TokenManager::tokenKey));

        TokenManager::forgetDevice();
        finishWrites();
        restart();
        QVERIFY(TokenManager::token().isNull());
    }

    void answersThatItIsAvailable() { QVERIFY(TokenManager::secureStore()->isAvailable()); }

    // A read ahead is the next read's answer, unless the item changed since it was asked.
    void readAheadAnswersTheNextRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << QString() << QStringLiteral("first");
        QTest::newRow("written after") << QStringLiteral("second") << QStringLiteral("second");
        QTest::newRow("deleted after") << QStringLiteral("") << QString();
    }

    void readAheadAnswersTheNextRead()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const QString key = QStringLiteral("readAhead");
        storeFirst(key);

        KeychainSecureStore store(m_service);
        store.readAhead(key);
        if (change.isEmpty() && !change.isNull())
            store.remove(key);
        else if (!change.isNull())
            store.write(key, change);
        QCOMPARE(store.read(key).value_or(QString()), expected);
        QVERIFY(store.isAvailable());
        store.remove(key);
        store.waitForPendingWrites();
    }

    // The read ahead's answer is told on this thread without waiting for it; the read then takes that answer.
    void whenReadableTellsTheReadAhead()
    {
        const QString key = QStringLiteral("whenReadable");
        storeFirst(key);

        KeychainSecureStore store(m_service);
        store.readAhead(key);
        int told = 0;
        store.whenReadable(key, this, [&told] { ++told; });
        store.whenReadable(key, this, [&told] { ++told; });
        QTRY_COMPARE(told, 2);
        QCOMPARE(store.read(key), QStringLiteral("first"));
        QVERIFY(store.isAvailable());
        store.remove(key);
        store.waitForPendingWrites();
    }

    // Held jobs reach the keychain only once released, in the order asked; a read waited for releases them. The
    // keychain's thread runs every job in turn, so another store's read answers from before any held job.
    void heldJobsWaitForTheirRelease_data()
    {
        QTest::addColumn<bool>("readReleases");
        QTest::newRow("released") << false;
        QTest::newRow("read waited for") << true;
    }

    void heldJobsWaitForTheirRelease()
    {
        QFETCH(bool, readReleases);
        const QString key = QStringLiteral("held");
        storeFirst(key);

        KeychainSecureStore store(m_service);
        store.holdJobs();
        store.readAhead(key);
        int told = 0;
        store.whenReadable(key, this, [&told] { ++told; });
        store.write(key, QStringLiteral("second"));
        QCOMPARE(KeychainSecureStore(m_service).read(key), QStringLiteral("first"));
        if (readReleases)
            QCOMPARE(store.read(key), QStringLiteral("second"));
        else
            store.releaseJobs();
        QTRY_COMPARE(told, 1);
        QCOMPARE(KeychainSecureStore(m_service).read(key), QStringLiteral("second"));
        store.remove(key);
        store.waitForPendingWrites();
    }

    // The token set before the start-up's read ahead is taken is the one kept.
    void tokenSetDuringTheReadAheadWins()
    {
        TokenManager::setToken(QStringLiteral("old-device-token"));
        finishWrites();
        auto store = std::make_shared<KeychainSecureStore>(m_service);
        store->readAhead(TokenManager::tokenKey);
        TokenManager::setSecureStore(store);
        TokenManager::setToken(QStringLiteral("new-device-token"));
        QCOMPARE(TokenManager::token(), QStringLiteral("new-device-token"));
        finishWrites();
        restart();
        QCOMPARE(TokenManager::token(), QStringLiteral("new-device-token"));
    }

    // Waiting for the keychain runs nothing else of the app meanwhile.
    void readRunsNoEventLoop()
    {
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        KeychainSecureStore(m_service).read(QStringLiteral("absent"));
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }

    void legacySettingsTokenMovesIntoTheKeychain()
    {
        QSettings().setValue(TokenManager::tokenKey, QStringLiteral("legacy-device-token"));
        restart();
        QCOMPARE(TokenManager::token(), QStringLiteral("legacy-device-token"));
        QVERIFY(!QSettings().contains(TokenManager::tokenKey));
        finishWrites();

        restart();
        QCOMPARE(TokenManager::token(), QStringLiteral("legacy-device-token"));
    }
};

NORVIK_TEST_MAIN(TestKeychainStore)
} // namespace TestKeychainStoreScope
#include "TestKeychainStore.moc"
