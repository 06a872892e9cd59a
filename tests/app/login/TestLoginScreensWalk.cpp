/*
 * Brings the app to one named screen of the login flows, walks it by Tab and fails with the list
 * of faults the walk found. Each row carries a screen name, which open() turns into the steps that
 * lead there, handing back the widget to walk. The walk waits until that widget is visible, the
 * app is quiet and no loader is left.
 */
#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/ScreenWalk.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace TestLoginScreensWalkScope {

using namespace DemoCustomers;

// The screens before a login, which the walk over every screen cannot open alone, walked by Tab where their flows
// open them.
class TestLoginScreensWalk : public AppTestCase
{
    Q_OBJECT

    QWidget *open(const QString &screen)
    {
        if (screen == u"first login")
            return FirstLoginDriver::firstLogin(*m_app, false);
        if (screen == u"PIN offer")
            return FirstLoginDriver::pinOffer(*m_app);
        if (screen == u"PIN definition")
            return FirstLoginDriver::pinDefinition(*m_app);
        if (screen == u"PIN") {
            // The PIN pad needs a remembered customer, hence a login with remember-me on, the end
            // of that session and a restart, in this order.
            if (!LoginDriver::logIn(*m_app, maria, mariaPassword, true))
                return nullptr;
            NVSessionManager::sharedManager()->endSession();
            m_app->restart();
            FirstLoginDriver::activate(*m_app);
            return LoginDriver::pinScreen(*m_app);
        }
        // An unmatched name also ends here, so a new row needs its own branch above.
        FirstLoginDriver::activate(*m_app);
        return LoginDriver::loginScreen(*m_app);
    }

private Q_SLOTS:
    void walkedByTabAlone_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"login", "PIN", "first login", "PIN offer", "PIN definition"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void walkedByTabAlone()
    {
        QFETCH(QString, screen);
        QWidget *shown = open(screen);
        // Null when the login on the way to the PIN pad failed; checked before the lambda uses the
        // pointer.
        QVERIFY(shown);
        QVERIFY(AppFixture::waitFor([shown] { return shown->isVisible(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(LoginDriver::waitForNoLoader());
        const ScreenWalk::Walk walk = ScreenWalk::walk(shown);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u"; ")));
    }
};

NORVIK_TEST_MAIN(TestLoginScreensWalk)
} // namespace TestLoginScreensWalkScope
#include "TestLoginScreensWalk.moc"
