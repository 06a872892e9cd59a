/*
 * Opens the profile from the side menu, by click or by Return, presses Return once more and checks
 * that the customer is still logged in. The drivers work the menu and the keyboard, while the
 * sandbox's journal tells which requests reached the bank. The journal is cleared once the profile
 * has settled, so logoutsSent counts only what the second Return caused.
 */
#include "app/menu/MenuCell.h"
#include "app/menu/MenuViewController.h"
#include "app/profile/ProfileViewController.h"
#include "client/session/SessionCalls.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QTest>

namespace TestProfileKeyboardScope {

using namespace DemoCustomers;

// The profile opened from the side menu as a customer opens it: its first focus is not "Terminar sessão", so a
// Return typed early logs nobody out.
class TestProfileKeyboard : public AppTestCase
{
    Q_OBJECT

    int logoutsSent()
    {
        int count = 0;
        // Each comparison adds 0 or 1. A logout is the DELETE on this path; other methods on it do
        // not count.
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

private Q_SLOTS:
    void anEarlyReturnDoesNotLogOut_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("menu row clicked") << false;
        QTest::newRow("menu row chosen with Return") << true;
    }

    void anEarlyReturnDoesNotLogOut()
    {
        QFETCH(bool, byKeyboard);
        // Keys go to the focused widget of the active window, so the window is made active before
        // any key is pressed.
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword) && LoginDriver::waitForNoLoader());
        QVERIFY(MenuDriver::openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        const QString row = QStringLiteral("MENU_PROFILE");
        if (byKeyboard) {
            QVERIFY(KeyboardDriver::tabTo([&] { return MenuDriver::cellOf(menu, row); }));
            KeyboardDriver::press(Qt::Key_Return);
        } else {
            QVERIFY(MenuDriver::tapRow(menu, row));
        }
        ProfileViewController *profile = nullptr;
        // All four conditions matter: with the menu still open or a loader showing, the second
        // Return might not reach the profile, and the test would pass without proving anything.
        QVERIFY(AppFixture::waitFor([&] {
            profile = qobject_cast<ProfileViewController *>(MenuDriver::frontScreen(*m_app));
            return profile && profile->isVisible() && !LoginDriver::hasLoader() && !MenuDriver::isMenuOpen(*m_app);
        }));
        QVERIFY(AppFixture::waitUntilQuiet());
        // Checks the cause before the effect: a wrong first focus fails here, ahead of the request
        // count.
        QVERIFY(QApplication::focusWidget() != profile->logoutButton());
        m_app->server().clearJournal();

        KeyboardDriver::press(Qt::Key_Return);
        // A logout request would need a moment to arrive, so the count is taken only once the app
        // is quiet.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(logoutsSent(), 0);
        QVERIFY(SessionCalls::shared()->session());
        QCOMPARE(MenuDriver::frontScreen(*m_app), profile);
    }
};

NORVIK_TEST_MAIN(TestProfileKeyboard)
} // namespace TestProfileKeyboardScope
#include "TestProfileKeyboard.moc"
