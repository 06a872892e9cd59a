/*
 * Types a customer's PIN while the secure store withholds its answer, then lets the answer come
 * and checks where the login goes. A first login leaves the device token in the fixture's store,
 * and the app is restarted on a HeldSecureStore built around that same store. One test body serves
 * both data rows and parts only after release(): with the store reachable, a single quick-login
 * request carries the token; otherwise the login screen comes with an alert and no such request.
 */
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HeldSecureStore.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QJsonObject>
#include <QTest>

namespace TestPinLoginKeychainScope {

using namespace DemoCustomers;
using namespace LoginDriver;

const QString quickLoginPath = QStringLiteral("authentication/rememberMeLogin");

// A PIN typed while the keychain has not answered yet (the screen was chosen from the settings): the window goes on
// under the loader, and the PIN goes to the bank only with the device token.
class TestPinLoginKeychain : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void aPinWaitsForTheKeychain_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("the keychain answers") << true;
        QTest::newRow("the keychain cannot be reached") << false;
    }
    void aPinWaitsForTheKeychain()
    {
        QFETCH(bool, reached);
        QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        NVSessionManager::sharedManager()->endSession();
        // Read before the store may be made unavailable: it proves a token was saved, and is the
        // value the request is compared with.
        const std::optional<QString> token = m_app->store()->read(TokenManager::tokenKey);
        QVERIFY(token && !token->isEmpty());
        m_app->store()->setAvailable(reached);
        auto held = std::make_shared<HeldSecureStore>(*m_app->store());
        m_app->restart(held);
        // Drops the first login's requests, so the counts below start at the restart.
        m_app->server().clearJournal();
        InsertPinViewController *screen = pinScreen(*m_app);
        QVERIFY(screen);

        tapKeys(screen->keyPad(), mariaPin);
        // The window answers meanwhile: nothing waited for the keychain, and a key typed under the loader is dropped.
        QVERIFY(hasLoader());
        QApplication::setActiveWindow(m_app->window());
        KeyboardDriver::press(Qt::Key_1);
        // Waiting for quiet gives a request sent too early the time to show up in the journal
        // before the zero is checked.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(held->blockingReads(), 0);
        QCOMPARE(m_app->requestsTo(quickLoginPath), 0);
        QCOMPARE(screen->pin().join(QString()), mariaPin);
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("pin-waiting-for-the-keychain-") + QTest::currentDataTag()));

        held->release();
        if (reached) {
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QCOMPARE(m_app->requestsTo(quickLoginPath), 1);
            QCOMPARE(m_app->sandbox().last(quickLoginPath).json.value(u"token").toString(), *token);
            return;
        }
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        const QStringList told = toldAlerts();
        // Entry 1 is the alert's message, after its title; value() yields an empty string if no
        // alert was told, so the comparison fails without an out-of-range access.
        QCOMPARE(told.value(1), NVLocalized("Error.NoDeviceToken.Msg"));
        QVERIFY(waitForNoLoader());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-pin-not-used")));
        QCOMPARE(m_app->requestsTo(quickLoginPath), 0);
        // The PIN was right but never judged, so it must not cost the customer a try.
        QCOMPARE(m_app->sandbox().bank().passwordLock(maria).wrongTries(maria), 0);
        dismissAlerts();
        QVERIFY(loginScreen(*m_app));
    }
};

NORVIK_TEST_MAIN(TestPinLoginKeychain)
} // namespace TestPinLoginKeychainScope
#include "TestPinLoginKeychain.moc"
