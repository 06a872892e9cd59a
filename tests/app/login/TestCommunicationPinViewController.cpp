/*
 * Drives the PIN offer in a running app against the sandbox bank and checks the ways off it: on to
 * the PIN definition, past it into the app, or back to the login screen. Each slot reaches the
 * offer through pinOffer, clicks one button and waits for the screen that should follow. Skipping
 * must keep the session and leave no token, while going back must end the session in the app and
 * at the bank.
 */
#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationItem.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QTest>
#include <QToolButton>

namespace TestCommunicationPinViewControllerScope {

using namespace FirstLoginDriver;
using namespace LoginDriver;

// The offer of a quick-login PIN after a remember-me login that brought no device token.
class TestCommunicationPinViewController : public AppTestCase
{
    Q_OBJECT

    int logoutsSent()
    {
        int count = 0;
        // The path must match whole, so a DELETE to a longer path under authentication does not
        // count.
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

private Q_SLOTS:
    void barOffersBackAndSkip()
    {
        CommunicationPinViewController *screen = pinOffer(*m_app);
        QVERIFY(screen);
        QVERIFY(!hasLoader());
        QCOMPARE(screen->navigationItem()->title(), NVLocalized("QUICKLOGIN_TITLE"));
        QVERIFY(screen->navigationItem()->hidesBackButton());
        QVERIFY(barButton(*m_app, NVLocalized("BACK")));
        QVERIFY(barButton(*m_app, NVLocalized("SKIP")));
        // This click comes last because it leaves the offer, whose title and bar the checks above
        // read.
        QTest::mouseClick(screen->definePinBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return topScreen<DefinePinViewController>(*m_app) != nullptr; }));
    }

    void skipEntersWithoutAToken()
    {
        QVERIFY(pinOffer(*m_app));
        QTest::mouseClick(barButton(*m_app, NVLocalized("SKIP")), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(TokenManager::token().isEmpty());
        // Checked besides the token in memory, since a stored one would outlive this run.
        QVERIFY(!m_app->store()->read(TokenManager::tokenKey));
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
    }

    void backLogsOut()
    {
        QVERIFY(pinOffer(*m_app));
        // Drops the requests made on the way to the offer, so the count below starts from zero.
        m_app->server().clearJournal();
        QTest::mouseClick(barButton(*m_app, NVLocalized("BACK")), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        // The login screen may show before the bank has the request, hence a second wait.
        QVERIFY(AppFixture::waitFor([&] { return logoutsSent() == 1; }));
        QVERIFY(!SessionCalls::shared()->session());
        QVERIFY(!NVSessionManager::sharedManager()->isSessionRunning());
        QVERIFY(SandboxFixture::sessionToken().isEmpty());
        QVERIFY(!container(*m_app));
    }
};

NORVIK_TEST_MAIN(TestCommunicationPinViewController)
} // namespace TestCommunicationPinViewControllerScope
#include "TestCommunicationPinViewController.moc"
