/*
 * Exercises the PIN login of a remembered device: typing, refusals, SMS challenges, the end of a
 * session and forgetting the user. Most tests begin with rememberedStart, which logs in by
 * password with the device remembered, ends the session, restarts the app and clears the journal,
 * so that request counts start from zero on the PIN screen. From there a test taps the pad and
 * watches which screen is up, which token TokenManager holds and what the bank received. The token
 * and the screen are checked separately because they do not always go together: a required
 * password change shows the login screen but keeps the token.
 */
#include "app/challenges/SMSViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/login/LoginViewController.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/FocusRing.h"
#include "platform/views/ImageNamed.h"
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
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestInsertPinViewControllerScope {

using namespace DemoCustomers;

using namespace LoginDriver;
using namespace MenuDriver;

// Used both to plant faults and to count requests, so the two cannot drift apart.
const QString quickLoginPath = QStringLiteral("authentication/rememberMeLogin");

// How many dots show a digit.
int filledDots(InsertPinViewController *screen)
{
    // The reference picture goes through a pixmap and back, as the picture in a label does. Image
    // equality also looks at the pixel format, so comparing the raw image could fail on two dots
    // that look alike.
    const QImage filled = QPixmap::fromImage(imageNamed(QStringLiteral("icon_pin"))).toImage();
    int count = 0;
    for (QLabel *dot : screen->pinImages())
        count += dot->pixmap().toImage() == filled;
    return count;
}

// Whether the button shows the keyboard's focus in the saved picture of its window: the brand green in the strip left
// of its title, where the title's own green does not reach (and clear of the card's round corners).
bool showsFocus(const QString &shotName, const QPushButton *button)
{
    // The strip is given in window coordinates because the picture shows the whole window. For a
    // button 200 wide and 60 high it starts 20 below the button's top left corner and is 40 wide
    // and 20 high.
    const QRect strip(button->mapTo(button->window(), QPoint(0, button->height() / 3)),
                      QSize(button->width() / 5, button->height() / 3));
    // Reads the picture from its saved file, so saveScreenshot must have run under the same name
    // first.
    return showsColor(savedScreenshot(shotName).copy(strip), BrandPalette::brandGreen());
}

// The quick login of a remembered device against the stand-in bank.
class TestInsertPinViewController : public AppTestCase
{
    Q_OBJECT

    // Maria remembered on this device, and the app started again: the PIN screen shows.
    InsertPinViewController *rememberedStart()
    {
        // The last argument asks for the device to be remembered; without it there would be no
        // token to bring up the PIN screen. A failed login gives null, which the callers check.
        if (!logIn(*m_app, maria, mariaPassword, true))
            return nullptr;
        // The session ends before the restart, so the app comes up with the remembered device but
        // nobody logged in.
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();
        // Drops the password login from the journal, so later counts cover only what happens on
        // the PIN screen.
        m_app->server().clearJournal();
        return pinScreen(*m_app);
    }

    // Maria's next login must choose a new password.
    void bankAsksForANewPassword()
    {
        QJsonObject &record = m_app->sandbox().bank().customer(maria)->record;
        // value() returns a copy of the nested object, so the changed customer has to be inserted
        // back for the bank to see the new status.
        QJsonObject customer = record.value(QStringLiteral("customer")).toObject();
        customer.insert(QStringLiteral("status"), 2);
        record.insert(QStringLiteral("customer"), customer);
    }

    int logoutsSent()
    {
        // After rememberedStart the journal is empty, so this counts the logouts sent since the
        // restart.
        int count = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

private Q_SLOTS:
    // Follows the dots through deleting, typing and clearing, with the pad and the keyboard
    // feeding the same PIN.
    void padFillsAndEmptiesTheDots()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        QCOMPARE(filledDots(screen), 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-0-dots")));
        // The "<" on an empty PIN must do nothing: 2, 4 and 6 then fill three dots.
        tapKeys(screen->keyPad(), QStringLiteral("<246"));
        QCOMPARE(filledDots(screen), 3);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-3-dots")));
        tapKeys(screen->keyPad(), QStringLiteral("<"));
        QCOMPARE(screen->pin(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
        // A digit from the keyboard joins those from the pad, so 2 and 4 become 2, 4 and 8, again
        // three dots.
        QTest::keyClick(screen, Qt::Key_8);
        QCOMPARE(filledDots(screen), 3);
        // Unlike "<", which takes away the last digit, "x" empties the whole PIN.
        tapKeys(screen->keyPad(), QStringLiteral("x"));
        QCOMPARE(filledDots(screen), 0);
        QVERIFY(screen->pin().isEmpty());
        // Five digits send nothing.
        tapKeys(screen->keyPad(), QStringLiteral("24681"));
        QCOMPARE(m_app->requestsTo(quickLoginPath), 0);
    }

    void pinScreenFillsTheWindowWithRealAnimations()
    {
        // Does the steps of rememberedStart by hand, because real animations must be switched on
        // between the first login and the restart.
        QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        NVSessionManager::sharedManager()->endSession();
        AnimationStyle::setInstant(false);
        m_app->restart();
        InsertPinViewController *screen = pinScreen(*m_app);
        QVERIFY(screen);
        // Whatever the login screen animated before the window was laid out ends with the screen at its size.
        QTRY_COMPARE(screen->size(), m_app->window()->size());
        // The style is set statically and outlives this test, so it goes back to instant for those
        // that follow.
        AnimationStyle::setInstant(true);
    }

    void quickLoginRefused_data()
    {
        // The rows differ only in the code the bank gives. Of the five, only invalid_pin leaves
        // the device remembered; the others send the customer back to the login screen.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("deviceKept");
        QTest::newRow("invalid_pin") << QByteArray("invalid_pin") << true;
        QTest::newRow("invalid_password") << QByteArray("invalid_password") << false;
        QTest::newRow("max_tries_invalid_password") << QByteArray("max_tries_invalid_password") << false;
        QTest::newRow("invalid_remember_me_token") << QByteArray("invalid_remember_me_token") << false;
        QTest::newRow("remember_me_token_max_tries_reached")
            << QByteArray("remember_me_token_max_tries_reached") << false;
    }
    void quickLoginRefused()
    {
        QFETCH(QByteArray, code);
        QFETCH(bool, deviceKept);
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        // Kept before the refusal, because afterwards TokenManager may hold nothing to compare
        // with.
        const QString token = TokenManager::token();
        // The planted answer carries the same status and message in each row, so a difference in
        // the outcome can come only from the code.
        m_app->server().setFault("POST", quickLoginPath,
                                 {.status = 401,
                                  .contentType = QByteArray("application/json"),
                                  .body = "{\"code\":\"" + code + "\",\"message\":\"Recusado.\"}"});
        tapKeys(screen->keyPad(), mariaPin);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{QStringLiteral("Erro"), QStringLiteral("Recusado.")}));
        QVERIFY(waitForNoLoader());
        // Waits until the presence of the PIN screen agrees with deviceKept. For invalid_pin that
        // holds at once; for the other codes it holds when the PIN screen has gone.
        QVERIFY(AppFixture::waitFor([&] { return (pinScreen(*m_app) != nullptr) == deviceKept; }));
        QCOMPARE(loginScreen(*m_app) != nullptr, !deviceKept);
        QCOMPARE(TokenManager::token(), deviceKept ? token : QString());
        // The secure store is checked as well as TokenManager, so a token cleared in one place but
        // left in the other is noticed.
        QCOMPARE(m_app->store()->read(TokenManager::tokenKey).has_value(), deviceKept);
        // One refusal means one request: the app does not try the PIN again by itself.
        QCOMPARE(m_app->requestsTo(quickLoginPath), 1);
    }

    // The quick login's SMS challenge closed, answered wrongly, answered wrongly until the customer's codes are locked,
    // and a quick login while they are: each time one alert says why, over the PIN screen, whose PIN can be typed
    // again. The locked one asks for no code.
    void challengeEndingsAreToldOnce_data()
    {
        QTest::addColumn<int>("wrongCodes"); // one quick login each; none: the challenge is closed
        QTest::addColumn<bool>("whileLocked");
        QTest::addColumn<QString>("said"); // empty: the lock and when it ends
        QTest::addColumn<QString>("shot");
        // Each quick login uses up one wrong code, so this many in a row reach the lock. The last
        // row then adds one more login while the lock is on.
        const int lock = SandboxChallenges::maxTries;
        QTest::newRow("closed") << 0 << false << NVLocalized("Error.ChallengeClosed.Msg") << QString();
        QTest::newRow("wrong code") << 1 << false << QStringLiteral("A resposta ao desafio não está correcta.")
                                    << QStringLiteral("pin-challenge-wrong");
        QTest::newRow("lock reached") << lock << false << QString() << QStringLiteral("pin-challenge-lock-reached");
        QTest::newRow("locked") << lock << true << QString() << QStringLiteral("pin-challenges-locked");
    }
    void challengeEndingsAreToldOnce()
    {
        QFETCH(int, wrongCodes);
        QFETCH(bool, whileLocked);
        QFETCH(QString, said);
        QFETCH(QString, shot);
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        // Set after rememberedStart, so the password login in there runs without this challenge.
        m_app->sandbox().bank().setLoginChallenge(maria, 2);
        QStringList told;
        // The closed row has no wrong codes but still needs one login, hence at least one round.
        for (int login = 1; login <= qMax(1, wrongCodes); ++login) {
            tapKeys(screen->keyPad(), mariaPin);
            if (wrongCodes == 0) {
                QVERIFY(AppFixture::waitFor([&] { return topScreen<SMSViewController>(*m_app) != nullptr; }));
                topScreen<SMSViewController>(*m_app)->closeAction()->trigger();
            } else {
                QVERIFY(answerLoginSms(*m_app, QStringLiteral("111111")));
            }
            told = toldAlerts();
            // Two texts are one title and one message, so a second alert for the same ending would
            // fail here.
            QCOMPARE(told.size(), 2);
            // The last alert stays up for the checks and the picture below. With three wrong codes
            // the alerts of logins 1 and 2 are dismissed and the third remains, unless another
            // login has to follow.
            if (login < wrongCodes || whileLocked)
                dismissAlerts();
        }
        if (whileLocked) {
            tapKeys(screen->keyPad(), mariaPin);
            told = toldAlerts();
            QCOMPARE(told.size(), 2);
            // The login made during the lock adds no challenge request, so the count stays at one
            // for each wrong code.
            QCOMPARE(m_app->requestsTo(QStringLiteral("challenge")), wrongCodes);
        }
        QCOMPARE(told.value(0), QStringLiteral("Erro"));
        if (said.isEmpty())
            QVERIFY2(isChallengeLockMessage(told.value(1)), qPrintable(told.value(1)));
        else
            QCOMPARE(told.value(1), said);
        QVERIFY(waitForNoLoader());
        // The same screen object is still there, so the challenge was an episode over the PIN
        // screen and did not replace it.
        QCOMPARE(pinScreen(*m_app), screen);
        if (!shot.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), shot));

        dismissAlerts();
        // Exactly two dots show that the refused PIN was emptied; digits left over from it would
        // fill more.
        tapKeys(screen->keyPad(), QStringLiteral("24"));
        QCOMPARE(filledDots(screen), 2);
    }

    // Crosses the two ways of logging in with the two ways a session ends. All four must lead back
    // to the PIN screen with the token unchanged.
    void sessionEndShowsThePinScreenAgain_data()
    {
        QTest::addColumn<bool>("quickLogin");
        QTest::addColumn<bool>("expiry");
        QTest::newRow("quick login, expiry") << true << true;
        QTest::newRow("quick login, menu exit") << true << false;
        QTest::newRow("remembered password login, expiry") << false << true;
        QTest::newRow("remembered password login, menu exit") << false << false;
    }
    void sessionEndShowsThePinScreenAgain()
    {
        QFETCH(bool, quickLogin);
        QFETCH(bool, expiry);
        if (quickLogin) {
            InsertPinViewController *screen = rememberedStart();
            QVERIFY(screen);
            tapKeys(screen->keyPad(), mariaPin);
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        } else {
            // A password login that remembers the device also creates a token, so this branch
            // needs no restart before the session ends.
            QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        }
        // Taken after the login, so the comparison at the end covers only what ending the session
        // does.
        const QString token = TokenManager::token();
        QVERIFY(!token.isEmpty());

        if (expiry) {
            // Moves the manual clock by exactly the seconds the session has left, so it expires
            // without real waiting.
            m_app->clock()->beat(int(SessionCalls::shared()->session()->secondsLeft()));
            QVERIFY(ExpiryDriver::alert());
            // Expiry is announced first, and the test answers that alert before it expects the PIN
            // screen.
            QTest::mouseClick(ExpiryDriver::alert()->buttonAtIndex(0), Qt::LeftButton);
        } else {
            QVERIFY(openMenu(*m_app));
            QTest::mouseClick(menu(*m_app)->header()->exitBtn(), Qt::LeftButton);
        }

        QVERIFY(AppFixture::waitFor([&] { return !container(*m_app) && pinScreen(*m_app); }));
        QCOMPARE(TokenManager::token(), token);
        if (expiry && quickLogin)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-after-expiry")));
    }

    // Repeats a wrong PIN up to the bank's limit. The device must survive each earlier attempt and
    // be forgotten after the last.
    void wrongPinsUntilTheBankForgetsTheDevice()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        for (int attempt = 1; attempt <= SandboxBank::maxPasswordTries; ++attempt) {
            // Checked at the start of each attempt, so a device forgotten too early fails here.
            QVERIFY(pinScreen(*m_app));
            tapKeys(pinScreen(*m_app)->keyPad(), QStringLiteral("111111"));
            QVERIFY(waitForAlert());
            alerts().constLast()->dismissWithClickedButtonIndex(0, false);
            // The pad ignores keys while a login is running, so the next attempt may begin only
            // once the loader has gone.
            QVERIFY(waitForNoLoader());
        }
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(TokenManager::token().isEmpty());
        // The next start shows the login screen, not a PIN that cannot work.
        m_app->restart();
        QVERIFY(loginScreen(*m_app));
    }

    // Keys pressed during a running login must be ignored. Otherwise "<" would take away the sixth
    // digit and "1" would complete another PIN and send it.
    void typingDuringTheLoginSendsNoSecond()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        tapKeys(screen->keyPad(), mariaPin);
        // A delete and a new sixth digit while the quick login runs.
        tapKeys(screen->keyPad(), QStringLiteral("<1"));
        QCOMPARE(screen->pin().join(QString()), mariaPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // Waits for all traffic to settle before counting, so a late second request would still be
        // seen.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(quickLoginPath), 1);
        QVERIFY(alerts().isEmpty());
    }

    // The PIN is accepted, but a customer who must choose a new password cannot do so from a quick
    // login. The app says so, logs out the session just opened and shows the login screen, while
    // the token stays.
    void passwordChangeNeedsUserNameLogin()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        const QString token = TokenManager::token();
        // Comes after rememberedStart, whose password login must still go through as usual.
        bankAsksForANewPassword();

        tapKeys(screen->keyPad(), mariaPin);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert).value(1), NVLocalized("QUICKLOGIN_PASSWORD_NEEDED"));
        QVERIFY(AppFixture::waitFor([&] { return logoutsSent() == 1; }));
        QVERIFY(!SessionCalls::shared()->session());
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(!container(*m_app));
        QVERIFY(waitForNoLoader());
        QCOMPARE(TokenManager::token(), token);
    }

    void aWrongPasswordKeepsTheRememberedDevice()
    {
        // The bank asks for a password login; the device stays remembered on the login screen.
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        const QString token = TokenManager::token();
        bankAsksForANewPassword();
        tapKeys(screen->keyPad(), mariaPin);
        QVERIFY(waitForAlert());
        // Dismissed so that the next waitForAlert finds the alert of the password login and not
        // this one.
        alerts().constLast()->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(waitForNoLoader());

        // A quick login refused with invalid_password drops the token in quickLoginRefused; a
        // wrong password typed on the login screen must not.
        submitLogin(loginScreen(*m_app), maria, QStringLiteral("wrong"), false);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert).value(1), QStringLiteral("Utilizador ou palavra-passe inválidos."));
        QVERIFY(waitForNoLoader());
        QCOMPARE(TokenManager::token(), token);
        QVERIFY(m_app->store()->read(TokenManager::tokenKey).has_value());
    }

    // Asks to forget the user twice. "No" must leave the screen and the token as they were; "Yes"
    // must clear the token, name and photo on the device and the device's entry at the bank.
    void forgetUser()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        const QString token = TokenManager::token();
        QImage photo(40, 40, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        TokenManager::saveUserPhoto(photo);
        // The photo file may appear after the call returns. Waiting for it here gives its absence
        // at the end a meaning: the file existed and was deleted.
        QVERIFY(AppFixture::waitFor([] { return QFile::exists(TokenManager::userPhotoPath()); }));

        // "No" keeps everything.
        QTest::mouseClick(screen->cancelBtn(), Qt::LeftButton);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert),
                 (QStringList{GenericViewController::appName(), NVLocalized("CLEAR_SAVED_USER_MESSAGE")}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-forget-user-alert")));
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
        QCOMPARE(pinScreen(*m_app), screen);
        QCOMPARE(TokenManager::token(), token);

        QTest::mouseClick(screen->cancelBtn(), Qt::LeftButton);
        // The first alert is gone by now, so the pointer is taken again for the second one.
        alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->buttonTitleAtIndex(1), NVLocalized("Generic.Yes"));
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(AppFixture::waitFor(
            [&] { return m_app->requestsTo(QStringLiteral("authentication/invalidateRememberMeLogin")) == 1; }));
        // Compared with the copy made at the start, because the bank must be told which token to
        // drop even though the device clears its own.
        QCOMPARE(m_app->sandbox()
                     .last(QStringLiteral("authentication/invalidateRememberMeLogin"))
                     .field(QStringLiteral("token")),
                 token);
        QVERIFY(TokenManager::token().isEmpty());
        QVERIFY(TokenManager::getName().isEmpty());
        QVERIFY(!QFile::exists(TokenManager::userPhotoPath()));
        QVERIFY(m_app->sandbox().bank().devices().isEmpty());
    }

    // "Esquecer utilizador" is reached with Tab, shows the keyboard's ring and asks its question with Space; the
    // digits typed before still go to the pad.
    void forgetUserIsReachedByTab()
    {
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        // Focus moves with Tab only in the active window.
        QApplication::setActiveWindow(m_app->window());
        QTest::keyClick(screen, Qt::Key_2);
        QCOMPARE(screen->pin(), QStringList{QStringLiteral("2")});
        // Stops after ten presses, so a button that Tab cannot reach fails the check below and
        // does not loop for good. When no widget has the focus, the key goes to the screen itself.
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != screen->cancelBtn(); ++tab)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->cancelBtn());
        QCOMPARE(FocusRing::ringed(), screen->cancelBtn());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-forget-user-ring")));
        QTest::keyClick(screen->cancelBtn(), Qt::Key_Space);
        QVERIFY(waitForAlert());
    }

    // The forget-user question answered from the keyboard: the focus starts on "Não", Tab and the arrows move it
    // between the two buttons, Return and Space answer the one it is on, and Escape answers "Não".
    void forgetUserByKeyboard_data()
    {
        // Each row is a list of keys, and the flag says whether they end on "Yes". Tab, Return
        // moves one step and confirms; Tab twice, Return comes round to "No" again and forgets
        // nothing.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("forgets");
        QTest::newRow("Tab, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << true;
        QTest::newRow("Right, Return") << QList<int>{Qt::Key_Right, Qt::Key_Return} << true;
        QTest::newRow("Tab, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << true;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << false;
        // Escape means "No" even when the focus has moved to "Yes".
        QTest::newRow("Tab, Escape") << QList<int>{Qt::Key_Tab, Qt::Key_Escape} << false;
        QTest::newRow("Return") << QList<int>{Qt::Key_Return} << false;
        QTest::newRow("Tab twice, Return") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << false;
        QTest::newRow("Right, Left, Space") << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Space} << false;
    }
    void forgetUserByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, forgets);
        InsertPinViewController *screen = rememberedStart();
        QVERIFY(screen);
        QApplication::setActiveWindow(m_app->window());
        QTest::mouseClick(screen->cancelBtn(), Qt::LeftButton);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->buttonTitleAtIndex(1), NVLocalized("Generic.Yes"));
        // The focus may reach the alert a little after it shows. Keys sent earlier would go to the
        // PIN screen behind it.
        QVERIFY(
            AppFixture::waitFor([&] { return alert->hasFocus() || alert->isAncestorOf(QApplication::focusWidget()); }));
        for (const int key : std::as_const(keys)) {
            // Pictures are taken in one row only and around its Tab, which gives one with the
            // focus on "No" and one with it on "Yes".
            const bool shown = key == Qt::Key_Tab && QTest::currentDataTag() == QByteArray("Tab, Return");
            if (shown) {
                const QString no = QStringLiteral("pin-forget-user-alert-focus-on-no");
                QVERIFY(saveScreenshot(m_app->window(), no));
                // Both buttons are looked at each time, so a ring drawn on the two together would
                // fail.
                QVERIFY(showsFocus(no, alert->buttonAtIndex(0)));
                QVERIFY(!showsFocus(no, alert->buttonAtIndex(1)));
            }
            // The key goes to the window and not to a chosen button, so Qt delivers it to whatever
            // has the focus, as with a real key press.
            QTest::keyClick(m_app->window()->windowHandle(), Qt::Key(key));
            if (shown) {
                const QString yes = QStringLiteral("pin-forget-user-alert-focus-on-yes");
                QVERIFY(saveScreenshot(m_app->window(), yes));
                QVERIFY(showsFocus(yes, alert->buttonAtIndex(1)));
                QVERIFY(!showsFocus(yes, alert->buttonAtIndex(0)));
            }
        }
        QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
        if (forgets) {
            QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
            QVERIFY(TokenManager::token().isEmpty());
        } else {
            // After a "No" the same PIN screen must still be up, with its token in place.
            QCOMPARE(pinScreen(*m_app), screen);
            QVERIFY(!TokenManager::token().isEmpty());
        }
    }
};

NORVIK_TEST_MAIN(TestInsertPinViewController)
} // namespace TestInsertPinViewControllerScope
#include "TestInsertPinViewController.moc"
