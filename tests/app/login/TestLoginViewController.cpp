/*
 * Drives the login form as a customer would, by typing, clicks and bare key presses, and judges
 * the result by three things: the screen on top, the alerts told, and the requests the test server
 * counted. Each test starts from the login screen and most finish by waiting for the container or
 * an alert, since the bank's reply arrives later. Faults and challenges are set on the server or
 * the sandbox bank before the form is submitted. Tests that count requests after a login first let
 * the traffic settle and clear the journal, so that the login itself is not counted.
 */
#include "app/base/ZELLoaderView.h"
#include "app/challenges/ChallengeScreen.h"
#include "app/challenges/ChallengeStoryboard.h"
#include "app/challenges/SMSViewController.h"
#include "app/home/HomeViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxChallenges.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace TestLoginViewControllerScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// The login screen against the stand-in bank: entering the app, remember-me, failures and the intro.
class TestLoginViewController : public AppTestCase
{
    Q_OBJECT

    int logins() { return m_app->requestsTo(QStringLiteral("authentication")); }

private Q_SLOTS:
    void introShowsTheControls()
    {
        LoginViewController *screen = loginScreen(*m_app);
        QVERIFY(screen);
        QCOMPARE(screen->usernameTextField()->placeholderText(), NVLocalized("USERNAME_PLACEHOLDER"));
        QCOMPARE(screen->passwordTextField()->echoMode(), QLineEdit::Password);
        // The logo has moved up and shrunk to three quarters.
        QCOMPARE(screen->logoImageView()->width(), 180);
        QVERIFY(screen->logoImageView()->y() < 150);
        // With a reachable store the switch is usable and its note hidden; the test with the store
        // unavailable expects the opposite of both.
        QVERIFY(screen->quickLoginSwitch()->isEnabled());
        QVERIFY(!screen->quickLoginNote()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-after-intro")));
    }

    void userNameLoginEntersTheContainer()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword));
        // The home screen hid the login's loader once its dashboard came.
        QVERIFY(waitForNoLoader());
        RootViewController *root = container(*m_app);
        auto *front = qobject_cast<NavigationController *>(root->frontViewController());
        QVERIFY(front);
        QVERIFY(qobject_cast<HomeViewController *>(front->topViewController()));
        QCOMPARE(SessionCalls::shared()->session()->customer()->username, maria);
        QCOMPARE(logins(), 1);
        // This login left remember-me off, so no token may remain from it.
        QVERIFY(TokenManager::token().isEmpty());
    }

    void secondSegueLeavesOneContainer()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword));
        RootViewController *first = container(*m_app);
        // The login screen is under the container now; a repeated segue must not stack another.
        auto *stack = qobject_cast<NavigationController *>(m_app->window()->rootViewController());
        // The first controller of the stack is the login screen, still alive at the bottom. The
        // segue is performed on it directly, as if a second login reply had arrived.
        stack->viewControllers().constFirst()->performSegue(LoginViewController::segueLogin);
        QVERIFY(m_app->waitUntilQuiet());
        // Both checks are needed: the count alone would accept a new container that had replaced
        // the first, and the pointer alone would not notice a second one elsewhere.
        QCOMPARE(container(*m_app), first);
        QCOMPARE(containerCount(*m_app), 1);
    }

    void loaderStaysAcrossTheSegue()
    {
        LoginViewController *screen = loginScreen(*m_app);
        QTest::keyClicks(screen->usernameTextField(), maria);
        QTest::keyClicks(screen->passwordTextField(), mariaPassword);
        // The loader and the segue are started by hand, without submitting the form, so the test
        // controls the moment at which each happens.
        screen->showLoader();
        QVERIFY(hasLoader());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-loader")));
        auto *loader = m_app->window()->findChild<ZELLoaderView *>();

        // Home takes the loader away once its dashboard has come or failed: held back until the picture is taken.
        m_app->server().setFault("GET", QStringLiteral("home"), {.delayMs = 1500});
        // With real animations, for a picture of the container sliding in under the loader.
        AnimationStyle::setInstant(false);
        screen->performSegue(LoginViewController::segueLogin);
        RootViewController *root = container(*m_app);
        QVERIFY(root);
        // The container slides up from below, so its y shrinks towards 0. Below a third of the
        // phone's height it already covers most of the window, with the loader still due on top.
        QVERIFY(AppFixture::waitFor([&] { return root->y() < Window::phoneHeight / 3; }));
        QVERIFY(hasLoader());
        // Qt keeps a widget's children in stacking order, the topmost last, so being the last
        // child means that the loader lies over the container.
        QCOMPARE(m_app->window()->children().constLast(), loader);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("container-loader-after-segue")));
        // Then the front screen takes the loader away.
        QVERIFY(waitForNoLoader());
        AnimationStyle::setInstant(true);
    }

    void rememberMeStoresTheTokenAndRestartShowsThePin()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        QVERIFY(!TokenManager::token().isEmpty());
        // The token held by the manager and the one in the store must be the same, because after a
        // restart only what was stored can be used.
        QCOMPARE(m_app->store()->read(TokenManager::tokenKey), TokenManager::token());
        NVSessionManager::sharedManager()->endSession();

        m_app->restart();
        InsertPinViewController *pin = pinScreen(*m_app);
        QVERIFY(pin);
        // No confirming key follows: the last digit of the PIN sends the login by itself.
        tapKeys(pin->keyPad(), mariaPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // The PIN login goes to its own path, so the count of 1 shows that the token was used and
        // not the password form.
        QCOMPARE(m_app->requestsTo(QStringLiteral("authentication/rememberMeLogin")), 1);
        QCOMPARE(SessionCalls::shared()->session()->customer()->username, maria);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // How many logins the bank should receive: 1 when it refuses the login itself, 0 when the
        // form stops an empty field before sending anything.
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("challenge"); // of the customer's logins; 0 for none
        QTest::newRow("wrong password") << maria << "wrong"
                                        << "Erro"
                                        << "Utilizador ou palavra-passe inválidos." << 1 << "login-erro-alert" << 0;
        // Portuguese and capitalised, titled like every failure.
        QTest::newRow("empty password") << maria << ""
                                        << "Erro"
                                        << "Os campos não podem estar vazios." << 0 << "login-empty-field-alert" << 0;
        // The empty last text means no screenshot; the alert is the same as in the row above.
        QTest::newRow("empty user name") << "" << mariaPassword << "Erro"
                                         << "Os campos não podem estar vazios." << 0 << "" << 0;
        // The bank sends no SMS code to a customer without a phone, and says so.
        QTest::newRow("SMS code without a phone")
            << "ana.cossa"
            << "Perfil2024"
            << "Erro"
            << "Não tem um telemóvel registado para receber o código. Contacte o banco." << 1 << "login-no-phone-alert"
            << 2;
    }
    void failures()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, sent);
        QFETCH(QString, shot);
        QFETCH(int, challenge);
        // Has to be set before the form is submitted. Rows with 0 ask for no challenge, so their
        // failure can only come from the name or password.
        m_app->sandbox().bank().setLoginChallenge(user, challenge);
        LoginViewController *screen = loginScreen(*m_app);
        submitLogin(screen, user, password, false);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{title, message}));
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("OK"));
        QVERIFY(waitForNoLoader());
        // Read only after the alert has come and the loader has gone, when the attempt is over and
        // the count can no longer be too early.
        QCOMPARE(logins(), sent);
        QVERIFY(!container(*m_app));
        if (!shot.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), shot));
    }

    void failuresWithoutAServerMessage_data()
    {
        QTest::addColumn<QString>("failure");
        // The key of a localised text, since in these cases the app has to supply the words
        // itself.
        QTest::addColumn<QString>("key");
        QTest::newRow("connection closed") << "closed"
                                           << "Error.NoConnection.Msg";
        QTest::newRow("challenge closed") << "challenge"
                                          << "Error.ChallengeClosed.Msg";
    }
    void failuresWithoutAServerMessage()
    {
        QFETCH(QString, failure);
        QFETCH(QString, key);
        const QString loginPath = QStringLiteral("authentication");
        // One way breaks the connection under the login request; the other lets the request
        // through and ends the login at its challenge.
        if (failure == u"closed") {
            m_app->server().setFault("POST", loginPath, {.dropConnection = true});
        } else {
            m_app->sandbox().bank().setLoginChallenge(maria, 3);
        }
        submitLogin(loginScreen(*m_app), maria, mariaPassword, false);
        if (failure == u"challenge") {
            // The challenge screen appears only after the bank's reply, so it has to be waited for
            // before its close action can be triggered.
            QVERIFY(AppFixture::waitFor([&] { return topScreen<ChallengeScreen>(*m_app) != nullptr; }));
            topScreen<ChallengeScreen>(*m_app)->closeAction()->trigger();
        }

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{QStringLiteral("Erro"), NVLocalized(key)}));
        QVERIFY(waitForNoLoader());
        QVERIFY(!container(*m_app));
        if (failure == u"closed")
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-no-connection")));
    }

    void returnTwiceSendsOneLogin()
    {
        LoginViewController *screen = loginScreen(*m_app);
        QTest::keyClicks(screen->usernameTextField(), maria);
        QTest::keyClicks(screen->passwordTextField(), mariaPassword);
        QTest::keyClick(screen->passwordTextField(), Qt::Key_Return);
        // The loader shows that the first login is under way, which makes the following two
        // attempts repeats and not first tries.
        QVERIFY(hasLoader());
        QTest::keyClick(screen->passwordTextField(), Qt::Key_Return);
        // As a Return that reaches the field behind the loader.
        Q_EMIT screen->passwordTextField()->returnPressed();
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(waitForNoLoader());
        // Counted once the container is in and the loader gone: a second login sent by either
        // repeat would have raised this to 2.
        QCOMPARE(logins(), 1);
        QVERIFY(alerts().isEmpty());
    }

    // A desktop customer logs in with the keyboard alone: Return in either field, Space and Return on the
    // remember-me switch (ringed once Tab reaches it), or Tab to Entrar and Return or Space there.
    void theKeyboardAloneLogsIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Return in the name") << "name";
        QTest::newRow("Return in the password") << "password";
        QTest::newRow("Space and Return on remember-me") << "switch";
        QTest::newRow("Tab to Entrar and Return") << "Return";
        QTest::newRow("Tab to Entrar and Space") << "Space";
    }
    void theKeyboardAloneLogsIn()
    {
        QFETCH(QString, way);
        LoginViewController *screen = loginScreen(*m_app);
        QVERIFY(screen);
        QApplication::setActiveWindow(m_app->window());
        // The focused widget is looked up again for every key, as a real keyboard would do, so a
        // key goes wherever the previous one moved the focus.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // Tab from wherever the keyboard starts reaches the name first.
        for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != screen->usernameTextField(); ++tabs)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->usernameTextField());
        QTest::keyClicks(QApplication::focusWidget(), maria);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->passwordTextField());
        QTest::keyClicks(QApplication::focusWidget(), mariaPassword);
        if (way == u"name") {
            // The password has been typed by now, so Shift+Tab returns to the name with both
            // fields filled and Return can submit from there.
            press(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), screen->usernameTextField());
            press(Qt::Key_Return);
        } else if (way == u"password") {
            press(Qt::Key_Return);
        } else if (way == u"switch") {
            // The ring: a light line round the switch, just left of its picture.
            const auto ringShown = [&] {
                // Samples one pixel of the painted window, at the switch's left edge and half its
                // height. On the grey scale from 0 to 255, anything above 200 counts as the light
                // ring; the focus alone would not prove that it is drawn.
                QCheckBox *box = screen->quickLoginSwitch();
                const QPoint ring = box->mapTo(m_app->window(), QPoint(0, box->height() / 2));
                return qGray(m_app->window()->grab().toImage().pixel(ring)) > 200;
            };
            // Without this check before the Tab, a background that is light anyway would pass as a
            // ring.
            QVERIFY(!ringShown());
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen->quickLoginSwitch());
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-remember-me-focused")));
            QVERIFY(ringShown());
            // The two keys differ on the switch: Space ticks it and leaves the form open, Return
            // submits the form with the tick in place.
            press(Qt::Key_Space);
            QVERIFY(screen->quickLoginSwitch()->isChecked());
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen->quickLoginSwitch());
            // The switch lies between the password and Entrar in the Tab order, so it takes two
            // Tabs to get there.
            press(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen->loginBtn());
            if (way == u"Return")
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-entrar-focused")));
            press(way == u"Return" ? Qt::Key_Return : Qt::Key_Space);
        }
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(waitForNoLoader());
        QCOMPARE(logins(), 1);
        QVERIFY(alerts().isEmpty());
        // Only the "switch" way ticks remember-me, so only that row may leave a token behind; the
        // other four must leave none.
        QCOMPARE(!TokenManager::token().isEmpty(), way == u"switch");
    }

    void anAlertClosesWithReturn()
    {
        // The help alert, then Return where the keyboard is: the alert goes and the login screen has the keys.
        LoginViewController *screen = loginScreen(*m_app);
        QApplication::setActiveWindow(m_app->window());
        // From the name, three Tabs pass the password and the switch and land on Entrar. Both
        // fields are empty, so Return there raises an alert and sends no login.
        screen->usernameTextField()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->loginBtn());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // Return goes to whatever has the focus. Pressed before the alert has taken it, the key
        // would land on Entrar again.
        QVERIFY(AppFixture::waitFor([&] { return alert->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
        QCOMPARE(logins(), 0);
    }

    // The expiry alert over the login stack keeps every key: Tab stays on it, and nothing typed behind it logs in,
    // by password or PIN; its own OK still takes Space and Return.
    void theExpiryAlertKeepsTheKeys_data()
    {
        // Selects the screen behind the alert. The keys beside it are raw characters, "\t" for Tab
        // and "\r" for Return.
        QTest::addColumn<bool>("pinPad");
        QTest::addColumn<QString>("keys");
        QTest::newRow("login form: Tab and Space") << false << "\t ";
        QTest::newRow("login form: Tab, a name and Return") << false << "\tmaria\r";
        QTest::newRow("PIN pad: Tab and a wrong PIN") << true << "\t111111";
        // The strictest row: the right PIN needs no Return, so if its digits reached the pad a
        // login would go out at once.
        QTest::newRow("PIN pad: Tab and the right PIN") << true << QString(u'\t' + mariaPin);
    }
    void theExpiryAlertKeepsTheKeys()
    {
        QFETCH(bool, pinPad);
        QFETCH(QString, keys);
        if (pinPad)
            QVERIFY(logInWithPinAfterARestart(*m_app, maria, mariaPassword, mariaPin));
        else
            QVERIFY(logIn(*m_app, maria, mariaPassword));
        QVERIFY(waitForNoLoader());
        // The requests of the login just made have to finish before the journal is cleared, or a
        // late one would be counted against the keys typed below.
        QVERIFY(AppFixture::waitForRequestsDone());
        m_app->server().clearJournal();
        NVSessionManager *session = NVSessionManager::sharedManager();
        // Moves the manual clock by exactly the seconds the session has left, so it expires at
        // once and without real waiting.
        m_app->clock()->beat(int(SessionCalls::shared()->session()->secondsLeft()));
        // The keys may close and delete the alert, so it is held by a guarded pointer that can be
        // tested for null afterwards.
        const QPointer<AlertView> alert = ExpiryDriver::alert();
        QVERIFY(alert);
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(AppFixture::waitFor([&] { return alert->hasFocus(); }));

        // Adds the password and the PIN login, so that a sum of 0 rules out both, whichever screen
        // lies behind.
        const auto loginsSent = [&] {
            return logins() + m_app->requestsTo(QStringLiteral("authentication/rememberMeLogin"));
        };
        pressKeys(keys);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(loginsSent(), 0);
        // Space or Return in the row may already have closed the alert. Digits do not, so for the
        // PIN rows a Return is pressed here to close it.
        if (alert && alert->isVisible()) {
            QVERIFY(alert->hasFocus());
            pressKeys(QStringLiteral("\r"));
        }
        QVERIFY(AppFixture::waitFor([&] { return !alert && !container(*m_app); }));
        // Which screen comes back depends on how the customer entered: the PIN pad after a
        // remembered login, the empty form after a plain one.
        QVERIFY(pinPad ? pinScreen(*m_app) != nullptr : loginScreen(*m_app) != nullptr);
        QVERIFY(!session->isSessionRunning());
        QVERIFY(AppFixture::waitForRequestsDone());
        // Counted a second time because the login screen is in front again now, and a login could
        // still have started from there.
        QCOMPARE(loginsSent(), 0);
        if (pinPad) {
            // An empty pad shows that the digits were not collected behind the alert, which the
            // request count would miss for an incomplete PIN.
            QVERIFY(pinScreen(*m_app)->pin().isEmpty());
        } else {
            QVERIFY(loginScreen(*m_app)->usernameTextField()->text().isEmpty());
            QVERIFY(alerts().isEmpty());
        }
    }

    // On home, just after a login typed with the keyboard, Return and the login's keys again reach no login form
    // beneath: nothing is sent, nothing is told.
    void keysOnHomeReachNoLogin_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Return") << "\r";
        // Repeats the whole login, name, Tab, password and Return: if the form beneath still took
        // keys, this would send a second one.
        QTest::newRow("the login's keys") << QString(maria + u'\t' + mariaPassword + u'\r');
    }
    void keysOnHomeReachNoLogin()
    {
        QFETCH(QString, keys);
        QApplication::setActiveWindow(m_app->window());
        LoginViewController *screen = loginScreen(*m_app);
        QVERIFY(screen);
        // The click puts the focus in the name field, where the key sequence has to begin.
        QTest::mouseClick(screen->usernameTextField(), Qt::LeftButton);
        pressKeys(maria + u'\t' + mariaPassword + u'\r');
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());
        // Cleared only once the app is quiet, so that the count below starts from 0 and covers
        // nothing but the keys pressed on home.
        m_app->server().clearJournal();
        pressKeys(keys);
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(logins(), 0);
        QVERIFY(alerts().isEmpty());
        QVERIFY(!hasLoader());
        // The keys must not end the session either, which the request count alone would not
        // reveal.
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
    }

    void unavailableStoreDisablesRememberMe()
    {
        // Made unavailable before the restart, so that the new login screen starts out without a
        // store.
        m_app->store()->setAvailable(false);
        m_app->restart();
        LoginViewController *screen = loginScreen(*m_app);
        QVERIFY(!screen->quickLoginSwitch()->isEnabled());
        QVERIFY(screen->quickLoginNote()->isVisible());
        QCOMPARE(screen->quickLoginNote()->text(), NVLocalized("QUICKLOGIN_UNAVAILABLE"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-no-secure-store")));
        // A disabled check box ignores the click, so it must still be unchecked afterwards.
        QTest::mouseClick(screen->quickLoginSwitch(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!screen->quickLoginSwitch()->isChecked());
        QVERIFY(logIn(*m_app, maria, mariaPassword, false));
        // Beyond the disabled switch, the request itself is inspected: its rememberMe field has to
        // be empty, so the bank is not asked for a token.
        QVERIFY(m_app->sandbox().last(QStringLiteral("authentication")).field(QStringLiteral("rememberMe")).isEmpty());
    }

    void lostDataShowsHelp()
    {
        QTest::mouseClick(loginScreen(*m_app)->lostDataBtn(), Qt::LeftButton);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // Titled with the app's name and not "Erro", as this is help and not a failure.
        QCOMPARE(alertTexts(alert), (QStringList{GenericViewController::appName(), NVLocalized("LOST_DATA_MSG")}));
    }

    void challengeWithoutScreenFailsClearly()
    {
        // No challenge screen is registered for this type.
        m_app->sandbox().bank().setLoginChallenge(maria, 6);
        submitLogin(loginScreen(*m_app), maria, mariaPassword, false);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // value() yields an empty string when the alert has fewer texts, so a missing message
        // fails the comparison instead of reading past the end.
        QCOMPARE(alertTexts(alert).value(1), NVLocalized("Error.ChallengeClosed.Msg"));
        QVERIFY(waitForNoLoader());
        QVERIFY(!container(*m_app));
    }

    void comingBackEmptiesTheForm()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword));
        // Logging out does not take the container away here; the dismissal on the next line does,
        // without animation, and uncovers the form.
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return !container(*m_app); }));
        LoginViewController *screen = loginScreen(*m_app);
        QVERIFY(screen);
        QVERIFY(screen->usernameTextField()->text().isEmpty());
        QVERIFY(screen->passwordTextField()->text().isEmpty());
        QVERIFY(!screen->quickLoginSwitch()->isChecked());
    }

    // A login whose challenge was closed (its button or Escape) or answered wrongly comes back to the form with the
    // user name as typed; another try needs the password only.
    void challengeEndedKeepsTheUserName_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("closed") << "close";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("wrong code") << "wrong";
    }
    void challengeEndedKeepsTheUserName()
    {
        QFETCH(QString, ending);
        // Challenge 2 is the SMS code, which gives the "wrong" row its six digit fields and a
        // button to validate them.
        m_app->sandbox().bank().setLoginChallenge(maria, 2);
        LoginViewController *screen = loginScreen(*m_app);
        submitLogin(screen, maria, mariaPassword, false);
        QVERIFY(AppFixture::waitFor([&] { return topScreen<ChallengeScreen>(*m_app) != nullptr; }));
        QApplication::setActiveWindow(m_app->window());
        // The keys below are sent to the focused widget, so the challenge screen must have given
        // the focus to something first.
        QVERIFY(QApplication::focusWidget());
        if (ending == u"close") {
            topScreen<ChallengeScreen>(*m_app)->closeAction()->trigger();
        } else if (ending == u"escape") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // Each digit moves the focus on to the next field.
            for (int digit = 0; digit < 6; ++digit)
                QTest::keyClick(QApplication::focusWidget(), '1');
            QTest::mouseClick(qobject_cast<SMSViewController *>(topOfLoginStack(*m_app))->validateSMSBtn(),
                              Qt::LeftButton);
        }
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // The same screen object has to be back on top: a freshly built form would not carry the
        // user name typed earlier.
        QCOMPARE(topOfLoginStack(*m_app), screen);
        QCOMPARE(screen->usernameTextField()->text(), maria);
        // The name stays but the password does not, so the retry below types the password alone.
        QVERIFY(screen->passwordTextField()->text().isEmpty());

        alert->dismissWithClickedButtonIndex(0, false);
        if (ending == u"close") {
            QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-after-challenge-closed")));
        }
        // The challenge is switched off for the second try, which can then go straight into the
        // container.
        m_app->sandbox().bank().setLoginChallenge(maria, 0);
        QTest::keyClicks(screen->passwordTextField(), mariaPassword);
        QTest::mouseClick(screen->loginBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // The last request must carry the name that was never typed again, which shows that the
        // form really sends what it displays.
        QCOMPARE(m_app->sandbox().last(QStringLiteral("authentication")).field(QStringLiteral("username")), maria);
    }

    // Three wrong codes lock the customer's code challenges: a login meanwhile sends no code and one alert says the
    // lock and when it ends, over the form; once the lock has ended, the login asks for the code again and enters.
    void challengeLockAtLogin_data()
    {
        QTest::addColumn<bool>("lockEnded");
        QTest::newRow("while locked") << false;
        QTest::newRow("after the lock") << true;
    }
    void challengeLockAtLogin()
    {
        QFETCH(bool, lockEnded);
        // Sixty seconds of the bank's own clock, which the test moves by hand further down.
        constexpr qint64 lockSeconds = 60;
        SandboxBank &bank = m_app->sandbox().bank();
        bank.challenges().setLockSeconds(lockSeconds);
        bank.setLoginChallenge(maria, 2);
        LoginViewController *screen = loginScreen(*m_app);
        const auto login = [&] {
            // The user name stays in the form after a challenge.
            screen->usernameTextField()->clear();
            submitLogin(screen, maria, mariaPassword, false);
        };
        // A wrong code ends its login, so every round starts a new one. The rounds run from 1 up
        // to and including maxTries, and the last of them sets the lock.
        for (int tries = 1; tries <= SandboxChallenges::maxTries; ++tries) {
            login();
            QVERIFY(answerLoginSms(*m_app, QStringLiteral("111111")));
            // Two texts are one alert, its title and its message; a second alert would bring the
            // number to 4.
            QCOMPARE(toldAlerts().size(), 2);
            dismissAlerts();
        }
        // Advances the bank by the full length of the lock, 60 seconds for a lock of 60, so no
        // real time has to pass.
        if (lockEnded)
            bank.sessions().advanceClock(lockSeconds);

        login();
        if (lockEnded) {
            // The code is taken from the bank's record of the customer, so the login asks for it
            // again and accepts the right one.
            QVERIFY(answerLoginSms(*m_app, bank.customer(maria)->smsCode));
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QVERIFY(alerts().isEmpty());
            return;
        }
        const QStringList told = toldAlerts();
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.value(0), QStringLiteral("Erro"));
        QVERIFY2(isChallengeLockMessage(told.value(1)), qPrintable(told.value(1)));
        QVERIFY(waitForNoLoader());
        QCOMPARE(topOfLoginStack(*m_app), screen);
        // The rounds above account for all of these requests, one per round. The login during the
        // lock must add none, as no code may be sent then.
        QCOMPARE(m_app->requestsTo(QStringLiteral("challenge")), SandboxChallenges::maxTries);
        QVERIFY(!container(*m_app));
    }

    void logoutOfARememberedCustomerShowsThePin()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        // Unlike in the test that empties the form, this login was remembered: the token outlives
        // the logout, so the dismissal leads to the PIN pad and not to the form.
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return pinScreen(*m_app) != nullptr; }));
    }
};

NORVIK_TEST_MAIN(TestLoginViewController)
} // namespace TestLoginViewControllerScope
#include "TestLoginViewController.moc"
