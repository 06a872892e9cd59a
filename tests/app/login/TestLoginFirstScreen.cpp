/*
 * Restarts the app on a secure store whose answers are held back, then compares the login screen
 * shown before the release with the one shown after it. The rows set the remembered flag in
 * QSettings and the store's real content separately, so the two can agree or contradict each
 * other. Both have to be in place before restart(), which is where the first screen is chosen. A
 * second test removes the flag, and there a blocking read is required instead of ruled out.
 */
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/HeldSecureStore.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTest>

namespace TestLoginFirstScreenScope {

using namespace LoginDriver;

// The first screen of a start, chosen from what the settings remember before the keychain has answered, and
// corrected by its answer when they were wrong.
class TestLoginFirstScreen : public AppTestCase
{
    Q_OBJECT

    // "pin" or "login": the screen on top of the login stack.
    QString shown()
    {
        // Empty when neither screen is found. No row expects that, so a missing screen fails the
        // comparison.
        return pinScreen(*m_app) ? QStringLiteral("pin") : loginScreen(*m_app) ? QStringLiteral("login") : QString();
    }

private Q_SLOTS:
    void chosenBeforeTheStoreAnswers_data()
    {
        // What the settings say, what the store holds, whether it is reached, what the customer typed meanwhile; the
        // screen before the store's answer and after, and what the settings say then.
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("settingThen");
        QTest::newRow("stored, as said") << true << true << true << ""
                                         << "pin"
                                         << "pin" << true;
        QTest::newRow("none, as said") << false << false << true << ""
                                       << "login"
                                       << "login" << false;
        // The setting promises a token the store no longer has: the PIN pad comes first, the
        // answer swaps it for the login form, and the setting drops to false.
        QTest::newRow("item lost") << true << false << true << ""
                                   << "pin"
                                   << "login" << false;
        // A store that cannot be reached proves nothing about the token, so the login form takes
        // over but the setting stays true.
        QTest::newRow("store unreachable") << true << true << false << ""
                                           << "pin"
                                           << "login" << true;
        // The reverse contradiction: the token is still there, so the PIN pad replaces the form
        // and the setting is raised to true.
        QTest::newRow("deletion failed") << false << true << true << ""
                                         << "login"
                                         << "pin" << true;
        // Text already in the name field keeps the form in place, while the setting is corrected
        // all the same.
        QTest::newRow("deletion failed, name typed") << false << true << true << "maria"
                                                     << "login"
                                                     << "login" << true;
    }
    void chosenBeforeTheStoreAnswers()
    {
        QFETCH(bool, setting);
        QFETCH(bool, stored);
        QFETCH(bool, reached);
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(bool, settingThen);
        if (stored)
            m_app->store()->write(TokenManager::tokenKey, QStringLiteral("device-token"));
        // The token is written before the store may go out of reach, so the unreachable row has
        // one behind the outage.
        m_app->store()->setAvailable(reached);
        QSettings().setValue(TokenManager::tokenStoredKey, setting);
        auto held = std::make_shared<HeldSecureStore>(*m_app->store());

        m_app->restart(held);
        QCOMPARE(shown(), first);
        // The screen above came from the setting alone; a single blocking read here would mean the
        // start had waited for the store.
        QCOMPARE(held->blockingReads(), 0);
        // The correction may delete this screen. The guarded pointer then turns null, so the later
        // comparison never follows a dangling address.
        const QPointer<ViewController> firstScreen = topOfLoginStack(*m_app);
        if (!typed.isEmpty())
            QTest::keyClicks(loginScreen(*m_app)->usernameTextField(), typed);

        held->release();
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(shown(), then);
        // Identity matters, not just the kind of screen: in the row with "maria" typed, login
        // stays login and must be the same object, or the typing would be lost.
        QCOMPARE(topOfLoginStack(*m_app) == firstScreen, first == then);
        QCOMPARE(TokenManager::tokenStoredSetting(), std::optional(settingThen));
        if (then == u"login") {
            LoginViewController *screen = loginScreen(*m_app);
            QCOMPARE(screen->quickLoginSwitch()->isEnabled(), reached);
            QCOMPARE(screen->quickLoginNote()->isVisible(), !reached);
            QVERIFY(screen->usernameTextField()->isVisible());
            // The keyboard reaches the form, the name first.
            QApplication::setActiveWindow(m_app->window());
            // Eight Tabs at most, so a focus chain that misses the name field ends in a failed
            // comparison and not in an endless loop.
            for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != screen->usernameTextField(); ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen->usernameTextField());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen->passwordTextField());
            QVERIFY(
                saveScreenshot(m_app->window(), QStringLiteral("first-screen-corrected-") + QTest::currentDataTag()));
        }
    }

    // A profile of an earlier version says nothing: the first screen waits for the store, and its answer is
    // remembered.
    void aProfileOfAnEarlierVersionWaitsForTheStore_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("first");
        QTest::newRow("stored") << true << "pin";
        QTest::newRow("none") << false << "login";
    }
    void aProfileOfAnEarlierVersionWaitsForTheStore()
    {
        QFETCH(bool, stored);
        QFETCH(QString, first);
        if (stored)
            m_app->store()->write(TokenManager::tokenKey, QStringLiteral("device-token"));
        // Removed, not set to false: false is an answer too, and would show the login form without
        // any blocking read.
        QSettings().remove(TokenManager::tokenStoredKey);
        auto held = std::make_shared<HeldSecureStore>(*m_app->store());

        m_app->restart(held);
        QCOMPARE(shown(), first);
        // Checked before release(), so the blocking read has already delivered the screen and the
        // setting below.
        QVERIFY(held->blockingReads() > 0);
        QCOMPARE(TokenManager::tokenStoredSetting(), std::optional(stored));
        held->release();
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(shown(), first);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-screen-") + first));
    }
};

NORVIK_TEST_MAIN(TestLoginFirstScreen)
} // namespace TestLoginFirstScreenScope
#include "TestLoginFirstScreen.moc"
