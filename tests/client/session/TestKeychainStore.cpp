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
