/*
 * Tests the challenge screens from both sides: what the customer sees and what request reaches the
 * sandbox bank. A challenge comes either from a login, with the type set on the bank beforehand,
 * or from a call to an extra route that issues the type named in its body. Tests then answer,
 * close or resend through the widgets, and compare the number and content of the requests with
 * what the screens, alerts and call outcome show. Most waits poll a condition; claims that nothing
 * more happens are checked after the app has gone quiet.
 */
#include "app/base/GenericViewController.h"
#include "app/base/ZELLoaderView.h"
#include "app/challenges/AuthKeyViewController.h"
#include "app/challenges/ChallengeScreen.h"
#include "app/challenges/MatrixViewController.h"
#include "app/challenges/OkChallengeViewController.h"
#include "app/challenges/SMSViewController.h"
#include "app/login/LoginViewController.h"
#include "app/shell/RootViewController.h"
#include "client/core/ChallengeWrapper.h"
#include "client/core/ErrorCodes.h"
#include "client/core/Service.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace TestChallengeScreensScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// Shared by the call and by the route added in initCase(), which have to agree on it.
const QString challengedPath = QStringLiteral("tests/challenged");
// Compared with the whole message of an alert, so it must match the sandbox's wording to the
// letter, accents included.
const QString wrongAnswerMessage = QStringLiteral("A resposta ao desafio não está correcta.");

// The stand-in's refusal once too many answers were wrong, which names the time a try works again.
bool isLockMessage(const QString &text)
{
    // The time itself differs from run to run, so the fixed opening and the words that lead up to
    // the time are matched instead of the whole text.
    return text.startsWith(QStringLiteral("Excedeu o número de tentativas.")) && text.contains(u"a partir das");
}

// A call that the stand-in challenges within the session, with the type the test asks for.
class ChallengedCall : public Service
{
public:
    explicit ChallengedCall(int typeId)
        : Service({.method = POST, .path = challengedPath, .token = true, .encoder = Json})
    {
        // Sent as text; the route turns it back into a number with toInt().
        setBodyField(QStringLiteral("typeId"), QString::number(typeId));
    }
};

// A small screen of the app that runs the challenged call and keeps its outcome.
class ChallengedCallScreen : public GenericViewController
{
public:
    ChallengedCallScreen() : GenericViewController(AppFixture::calls()) {}
    // Describes the latest run, as run() replaces it. A count of one therefore means one result
    // for that run, even on a screen used several times.
    CallOutcome outcome;

    void run(int typeId)
    {
        // The outcome is renewed before its two handlers are taken, so that they report to the new
        // one and not to that of an earlier run.
        outcome = CallOutcome();
        call(std::make_shared<ChallengedCall>(typeId), outcome.responseSuccess(), outcome.responseFailure());
    }
};

// The challenge screens as a customer answers them, against the stand-in bank: at login and within a session,
// pushed and presented.
class TestChallengeScreens : public AppTestCase
{
    Q_OBJECT

    NavigationController *loginStack() const
    {
        return qobject_cast<NavigationController *>(m_app->window()->rootViewController());
    }

    // Logs Maria in with the challenge switched on, and waits for its screen on the login stack.
    template <class Screen>
    Screen *challengeAtLogin(int typeId)
    {
        // The challenge is set before the login is submitted, because the bank decides on it while
        // handling that login.
        m_app->sandbox().bank().setLoginChallenge(maria, typeId);
        submitLogin(loginScreen(*m_app), maria, mariaPassword, false);
        AppFixture::waitFor([&] { return qobject_cast<Screen *>(loginStack()->topViewController()) != nullptr; });
        // Focus goes to the active window only.
        QApplication::setActiveWindow(m_app->window());
        // Cast anew after the wait, so a screen that did not come, or one of another type, gives
        // null. Callers check the pointer before using it.
        return qobject_cast<Screen *>(loginStack()->topViewController());
    }

    // Asks the bank for the answer it expects to the challenge on this screen, found by the
    // challenge's id. The tests read it before they answer, while the challenge is still open.
    QString rightAnswer(const ChallengeViewController *screen)
    {
        return m_app->sandbox().bank().challenges().expectedAnswer(screen->wrapper()->challengeId);
    }

    // Counts answers that reached the sandbox, right or wrong. The resend test expects 0 here
    // after a request to challenge/reSend, so a resend must not count as an answer.
    int answersSent() { return m_app->requestsTo(QStringLiteral("challenge")); }
    QString lastAnswer()
    {
        return m_app->sandbox().last(QStringLiteral("challenge")).field(QStringLiteral("challengeResponse"));
    }

    // Logs Maria in without a challenge and shows the fixture screen in the container's front stack, or presented
    // over the container.
    ChallengedCallScreen *fixtureScreen(bool pushed)
    {
        // A failed login gives null, which callers check before they go on.
        if (!logIn(*m_app, maria, mariaPassword))
            return nullptr;
        // The same screen serves both ways of showing it. What differs is where its challenge
        // appears: on the navigation stack when pushed, or as its presented controller otherwise.
        auto *screen = new ChallengedCallScreen;
        RootViewController *root = container(*m_app);
        if (pushed)
            qobject_cast<NavigationController *>(root->frontViewController())->pushViewController(screen, false);
        else
            root->presentViewController(screen, false);
        return screen;
    }

    // The login that the answer continued has ended, in the container or with both alerts of a wrong answer, so
    // that nothing of it reaches the next test.
    bool loginEnded()
    {
        // Counts alerts by their message, the second of the texts, with each match adding 1. Other
        // alerts do not count, such as the refusal of a 0 on the matrix. An alert with fewer texts
        // gives an empty string from value(1), which does not match.
        const auto wrongAnswerAlerts = [] {
            int count = 0;
            for (AlertView *alert : alerts())
                count += alertTexts(alert).value(1) == wrongAnswerMessage;
            return count;
        };
        // Either ending will do, because the key tests send fixed digits that may or may not be
        // the answer the bank expects.
        return AppFixture::waitFor([&] { return container(*m_app) != nullptr || wrongAnswerAlerts() == 1; });
    }

    // The titles in the order of alerts(). Comparing the whole list with one title checks the
    // number of alerts as well.
    static QStringList alertTitles()
    {
        QStringList titles;
        for (AlertView *alert : alerts())
            titles.append(alertTexts(alert).value(0));
        return titles;
    }

    // Loaders that are hidden but still in the widget tree are found too, so visibility is what
    // gets counted.
    static int visibleLoaders(QWidget *window)
    {
        int count = 0;
        for (ZELLoaderView *loader : window->findChildren<ZELLoaderView *>())
            count += loader->isVisible();
        return count;
    }

    // Types into the focused field, as a keyboard does; "<" is backspace.
    static void typeIntoFocus(const QString &keys)
    {
        // Focus may move after a key, forward on a digit and back on a delete in an empty box, so
        // the receiver is looked up again for every key.
        for (const QChar key : keys) {
            QWidget *focused = QApplication::focusWidget();
            if (key == u'<')
                QTest::keyClick(focused, Qt::Key_Backspace);
            else
                QTest::keyClick(focused, key.toLatin1());
        }
    }

    // Destroys now what deleteLater() has queued. Without it a QPointer to a dismissed screen
    // could still be set, and a search of the window could still find the screen.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Escape where the keyboard's focus is, as a customer presses it.
    void pressEscape()
    {
        // Keyboard focus belongs to the active window, so the window is activated before the focus
        // is asked for.
        QApplication::setActiveWindow(m_app->window());
        // A failed check returns from this helper alone. The failure is recorded, but the calling
        // test runs on to its next check.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

protected:
    void initCase() override
    {
        // The route holds a shared pointer to the bank, which keeps the bank alive for as long as
        // the server keeps the handler.
        std::shared_ptr<SandboxBank> bank = m_app->sandbox().sharedBank();
        // Adds the route that ChallengedCall posts to. It first requires a valid session, then
        // issues a challenge of the requested type instead of answering directly. The reply to the
        // call itself is packed into a function for use once the challenge has been met.
        m_app->server().addRoute("POST", challengedPath, [bank](const SandboxRequest &request) {
            return bank->sessions().authenticated(
                request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                    // Copies the options, since it is handed on to issue() and may run after this
                    // handler has returned, when a reference to them would dangle.
                    const auto done = [options](const SandboxRequest &) {
                        return SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                         QJsonObject{{QStringLiteral("done"), true}}, options);
                    };
                    // toInt() gives 0 for a missing or non-numeric type.
                    return bank->challenges().issue(request.field(QStringLiteral("typeId")).toInt(),
                                                    *bank->customer(session.username), request, done, session.token,
                                                    options);
                });
        });
    }

private Q_SLOTS:
    // The pattern describes the form of the answer sent, anchored at both ends. A matrix answer
    // has no 0 among its digits while an authentication key may have one, and the SMS code is a
    // fixed one.
    void rightAnswerAtLoginEntersTheContainer_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("confirmation") << 1 << "^$";
        QTest::newRow("SMS code") << 2 << "^482915$";
        QTest::newRow("matrix card") << 3 << "^[1-9],[1-9],[1-9]$";
        QTest::newRow("authentication key") << 5 << "^[0-9],[0-9],[0-9]$";
    }
    void rightAnswerAtLoginEntersTheContainer()
    {
        QFETCH(int, typeId);
        QFETCH(QString, pattern);
        // Asked for by the base class, so that one test body can serve the four types. The casts
        // below pick the way to answer.
        auto *screen = challengeAtLogin<ChallengeViewController>(typeId);
        QVERIFY(screen);
        QVERIFY(!hasLoader()); // the login's loader went when the challenge came
        // Read before answering, to be compared with what was sent once the container is up.
        const QString right = rightAnswer(screen);
        // The confirmation has nothing to fill in: its label shows the bank's message and OK sends
        // the answer.
        if (auto *ok = qobject_cast<OkChallengeViewController *>(screen)) {
            QCOMPARE(ok->label()->text(), screen->wrapper()->message);
            QTest::mouseClick(ok->okBtn(), Qt::LeftButton);
        } else if (auto *sms = qobject_cast<SMSViewController *>(screen)) {
            // The click puts the focus in the first box; the digits then find their own way along
            // the other five.
            QTest::mouseClick(sms->textFields().constFirst(), Qt::LeftButton);
            typeIntoFocus(right);
            QTest::mouseClick(sms->validateSMSBtn(), Qt::LeftButton);
        } else {
            // Matrix and key screens share the pad and have no button to press: the third key
            // sends. The commas are in the answer but not on the pad, so an answer of 4,7,2 is
            // tapped as 472.
            tapKeys(qobject_cast<KeypadChallengeViewController *>(screen)->keyPad(), QString(right).remove(u','));
        }
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // Exactly one answer, so neither a double send nor a retry is hidden behind the successful
        // login.
        QCOMPARE(answersSent(), 1);
        QCOMPARE(lastAnswer(), right);
        // Checked apart from the bank's expected answer, which would agree with itself even if it
        // had the wrong form.
        QVERIFY(QRegularExpression(pattern).match(lastAnswer()).hasMatch());
        QVERIFY(alerts().isEmpty());
        // The form kept for the challenge is emptied once the login has entered the app.
        LoginViewController *login = loginScreen(*m_app);
        // The login screen is still found behind the container, and its fields must hold neither
        // name nor password.
        QVERIFY(login);
        QVERIFY(login->usernameTextField()->text().isEmpty());
        QVERIFY(login->passwordTextField()->text().isEmpty());
    }

    // A desktop customer answers with the keyboard alone: Return in the last SMS box; on the confirmation Return
    // as it shows, or Tab to OK then Return or Space.
    void theKeyboardAloneAnswers_data()
    {
        // The key is the one pressed last, to send. tabToOk tells whether OK must have the focus
        // first; it has no effect in the SMS row.
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("tabToOk");
        QTest::newRow("SMS code, Return in the last box") << 2 << int(Qt::Key_Return) << false;
        QTest::newRow("confirmation, Return as it shows") << 1 << int(Qt::Key_Return) << false;
        QTest::newRow("confirmation, Tab to OK and Return") << 1 << int(Qt::Key_Return) << true;
        QTest::newRow("confirmation, Tab to OK and Space") << 1 << int(Qt::Key_Space) << true;
    }
    void theKeyboardAloneAnswers()
    {
        QFETCH(int, typeId);
        QFETCH(int, key);
        QFETCH(bool, tabToOk);
        auto *screen = challengeAtLogin<ChallengeViewController>(typeId);
        QVERIFY(screen);
        const QString right = rightAnswer(screen);
        if (auto *sms = qobject_cast<SMSViewController *>(screen)) {
            // No click here: the screen itself has to put the focus in the first box.
            QVERIFY(AppFixture::waitFor([&] { return QApplication::focusWidget() == sms->textFields().constFirst(); }));
            typeIntoFocus(right);
            // After the sixth digit the focus has no further box to go to and stays in the last
            // one, which is where Return is then pressed.
            QCOMPARE(QApplication::focusWidget(), sms->textFields().constLast());
        } else {
            auto *ok = qobject_cast<OkChallengeViewController *>(screen);
            QVERIFY(ok);
            QVERIFY(AppFixture::waitFor([&] { return QApplication::focusWidget() != nullptr; }));
            // At most four Tabs, so a screen whose OK cannot be reached ends the loop and fails
            // the next check instead of hanging. Without tabToOk the loop does not run at all.
            for (int tabs = 0; tabs < 4 && tabToOk && QApplication::focusWidget() != ok->okBtn(); ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Checks both ways. In the row without Tab, OK must not have the focus, which proves
            // that Return works from elsewhere on the screen.
            QCOMPARE(QApplication::focusWidget() == ok->okBtn(), tabToOk);
            if (tabToOk && key == Qt::Key_Return)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-ok-focused")));
        }
        // The key goes to whatever has the focus now: the last SMS box, OK, or what the
        // confirmation focused as it appeared.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QCOMPARE(answersSent(), 1);
        QCOMPARE(lastAnswer(), right);
        QVERIFY(alerts().isEmpty());
    }

    // A challenge of type 4 is answered by the app itself. The login goes through with one answer
    // sent and no challenge screen in the window.
    void typeFourOpensNoScreen()
    {
        m_app->sandbox().bank().setLoginChallenge(maria, 4);
        QVERIFY(logIn(*m_app, maria, mariaPassword));
        QCOMPARE(answersSent(), 1);
        QCOMPARE(lastAnswer(), QString(""));
        QVERIFY(m_app->window()->findChildren<ChallengeViewController *>().isEmpty());
    }

    // A wrong SMS code pushed on the login screen: the login fails once, told by the challenge's one alert
    // ("ERROR"), back on the login screen.
    void wrongAnswerAtLoginFailsOnce()
    {
        auto *screen = challengeAtLogin<SMSViewController>(2);
        QVERIFY(screen);
        // Taken before the answer is sent. It turns null when the screen is destroyed, which is
        // checked further down.
        const QPointer<SMSViewController> challenge(screen);
        QTest::mouseClick(screen->textFields().constFirst(), Qt::LeftButton);
        typeIntoFocus(QStringLiteral("111111"));
        QTest::mouseClick(screen->validateSMSBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return !alerts().isEmpty(); }));
        // The first alert may be followed by another from the login, so the app has to come to
        // rest before the alerts are counted.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(alertTitles(), QStringList{NVLocalized("ERROR")});
        QCOMPARE(alertTexts(alerts().constLast()).value(1), wrongAnswerMessage);
        QCOMPARE(alerts().constLast()->buttonTitleAtIndex(0), NVLocalized("OK"));
        QVERIFY(loginScreen(*m_app));
        // The screen has left the stack by now but may still wait for its deferred delete.
        flushDeletes();
        QVERIFY(!challenge);
        QCOMPARE(answersSent(), 1);
        QVERIFY(!container(*m_app));
    }

    // Presented over a screen without a navigation controller: the call fails once and the screen goes, so
    // no second answer can be sent.
    void wrongAnswerPresentedFailsOnceAndGoes()
    {
        ChallengedCallScreen *executing = fixtureScreen(false);
        QVERIFY(executing);
        executing->run(5);
        QVERIFY(AppFixture::waitFor([&] { return executing->presentedViewController() != nullptr; }));
        // A guarded pointer, because the failed answer destroys the screen while the test still
        // wants to ask about it.
        QPointer<AuthKeyViewController> challenge =
            qobject_cast<AuthKeyViewController *>(executing->presentedViewController());
        QVERIFY(challenge);
        // The first digit is raised by one, wrapping from 9 to 0. If 9,0,4 is right, (9 + 1) % 10
        // gives 0 and the keys tapped are 004. Any first digit changes, so the answer is wrong
        // whatever the bank expects.
        const QStringList right = rightAnswer(challenge).split(u',');
        // A digit that is not the first right one makes the answer wrong.
        tapKeys(challenge->keyPad(),
                QString::number((right.constFirst().toInt() + 1) % 10) + right.value(1) + right.value(2));
        QVERIFY(executing->outcome.wait());
        QCOMPARE(executing->outcome.failures(), 1);
        QCOMPARE(executing->outcome.serverCode(), QStringLiteral("wrong_challenge"));
        // No wait here: the screen must already be gone when the caller hears of the failure.
        QVERIFY(!executing->presentedViewController());
        QVERIFY(AppFixture::waitFor([] { return !alerts().isEmpty(); }));
        QCOMPARE(alertTitles(), QStringList{NVLocalized("ERROR")});
        flushDeletes();
        QVERIFY(!challenge);
        QVERIFY(m_app->waitUntilQuiet());
        // Asked again after everything has settled, when a second result for the same call would
        // show.
        QCOMPARE(executing->outcome.calls(), 1);
        QCOMPARE(answersSent(), 1);
    }

    // The two ways of showing the screen, crossed with the two ways of closing it.
    void closeSendsNothingAndFailsOnce_data()
    {
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<bool>("escape");
        QTest::newRow("pushed inside the reveal container") << true << false;
        QTest::newRow("presented over a screen") << false << false;
        QTest::newRow("pushed, Escape") << true << true;
        QTest::newRow("presented, Escape") << false << true;
    }
    void closeSendsNothingAndFailsOnce()
    {
        QFETCH(bool, pushed);
        QFETCH(bool, escape);
        ChallengedCallScreen *executing = fixtureScreen(pushed);
        QVERIFY(executing);
        // Kept to compare with later: closing a challenge must leave this same container in place,
        // not a new one.
        RootViewController *root = container(*m_app);
        executing->run(1);
        // Looks the screen up afresh on each use, on the stack or as the presented controller. It
        // gives null while the challenge has not come yet, which is what the wait below relies on.
        const auto challenge = [&]() -> OkChallengeViewController * {
            ViewController *shown =
                pushed ? executing->navigationController()->topViewController() : executing->presentedViewController();
            return qobject_cast<OkChallengeViewController *>(shown);
        };
        QVERIFY(AppFixture::waitFor([&] { return challenge() != nullptr; }));
        if (escape)
            pressEscape();
        else
            challenge()->closeAction()->trigger();
        QVERIFY(executing->outcome.wait());
        QCOMPARE(executing->outcome.failures(), 1);
        // The caller gets the app's own error for a closed challenge, and since no answer was
        // sent, the bank had no part in it.
        QVERIFY(ErrorCodes::challengeClosed.matches(executing->outcome.error()));
        QCOMPARE(answersSent(), 0);
        // The container stays, with the executing screen on top again.
        QCOMPARE(container(*m_app), root);
        QVERIFY(root->isVisible());
        // A pushed challenge must be popped and a presented one dismissed, so each case is checked
        // where its screen was.
        if (pushed)
            QCOMPARE(executing->navigationController()->topViewController(), executing);
        else
            QVERIFY(!executing->presentedViewController());
        flushDeletes();
        // A late failure from the destroyed screen would raise the count, so the count comes after
        // the deletes and the quiet.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(executing->outcome.calls(), 1);
    }

    // Escape has to work wherever the focus lies: on a pad screen, in an SMS box or on the
    // confirmation.
    void closeAtLoginSendsNothing_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<bool>("escape");
        QTest::newRow("matrix, close") << 3 << false;
        QTest::newRow("matrix, Escape") << 3 << true;
        QTest::newRow("key, Escape") << 5 << true;
        QTest::newRow("SMS, Escape in a field") << 2 << true;
        QTest::newRow("confirmation, Escape") << 1 << true;
    }
    void closeAtLoginSendsNothing()
    {
        QFETCH(int, typeId);
        QFETCH(bool, escape);
        auto *screen = challengeAtLogin<ChallengeScreen>(typeId);
        QVERIFY(screen);
        if (escape)
            pressEscape();
        else
            screen->closeAction()->trigger();
        // Closing leads back to the login form, where one alert explains why the login did not go
        // through.
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
        QVERIFY(waitForAlert());
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alertTexts(alerts().constFirst()).value(1), NVLocalized("Error.ChallengeClosed.Msg"));
        QCOMPARE(answersSent(), 0);
        QVERIFY(!container(*m_app));
    }

    // Types a wrong SMS code on the challenge screen on top of the stack and sends it; then waits for the one alert
    // that says why, and gives its text.
    QString answerWrongly(NavigationController *stack)
    {
        // An empty string stands for a failure: no SMS screen, no alert, an app that does not
        // settle, or a number of alerts other than one. Callers compare the text with a message,
        // so each of these fails their check.
        if (!AppFixture::waitFor([&] { return qobject_cast<SMSViewController *>(stack->topViewController()); }))
            return {};
        auto *sms = qobject_cast<SMSViewController *>(stack->topViewController());
        // The window is activated for each try, and the digits are typed without a click. The
        // helper thus relies on the new screen putting the focus in its first box.
        QApplication::setActiveWindow(m_app->window());
        typeIntoFocus(QStringLiteral("111111"));
        QTest::mouseClick(sms->validateSMSBtn(), Qt::LeftButton);
        if (!waitForAlert() || !m_app->waitUntilQuiet())
            return {};
        return alerts().size() == 1 ? alertTexts(alerts().constFirst()).value(1) : QString();
    }

    // Closes the alerts without animation and waits until they are gone. answerWrongly() expects
    // exactly one alert, so one left over from the try before would spoil its count.
    static void dismissAlerts()
    {
        for (AlertView *alert : alerts())
            alert->dismissWithClickedButtonIndex(0, false);
        AppFixture::waitFor([] { return alerts().isEmpty(); });
    }

    // The third wrong code within a session: the challenge goes back to the screen that made the call and says the
    // lock, once; the next challenged call asks for no code and says the lock, once.
    void lockWithinASessionIsSaidAndAsksForNoCode()
    {
        ChallengedCallScreen *executing = fixtureScreen(true);
        QVERIFY(executing);
        NavigationController *stack = executing->navigationController();
        // The limit comes from the sandbox, so the loop follows it. Each pass makes a new call
        // with a new challenge, and the bank adds up the wrong answers across them.
        for (int tries = 1; tries <= SandboxChallenges::maxTries; ++tries) {
            executing->run(2);
            const QString said = answerWrongly(stack);
            QVERIFY(executing->outcome.wait());
            // run() starts a new outcome, so one is right for every pass and not a running total.
            QCOMPARE(executing->outcome.calls(), 1);
            QCOMPARE(stack->topViewController(), executing);
            // The alert of the last try stays up, because the lines after the loop read the lock
            // message from it.
            if (tries < SandboxChallenges::maxTries) {
                QCOMPARE(said, wrongAnswerMessage);
                dismissAlerts();
            }
        }
        QVERIFY(isLockMessage(alertTexts(alerts().constFirst()).value(1)));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("challenge-locked")));
        dismissAlerts();

        // With the tries used up, the bank refuses this call outright. The failure carries the
        // lock's code rather than a challenge.
        executing->run(2);
        QVERIFY(executing->outcome.wait());
        QCOMPARE(executing->outcome.serverCode(), QStringLiteral("max_tries_wrong_challenge"));
        QVERIFY(waitForAlert());
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(alerts().size(), 1);
        QVERIFY(isLockMessage(alertTexts(alerts().constFirst()).value(1)));
        QCOMPARE(stack->topViewController(), executing);
        flushDeletes();
        QVERIFY(m_app->window()->findChildren<ChallengeViewController *>().isEmpty());
        // Still the number of tries: the refused call added no answer.
        QCOMPARE(answersSent(), SandboxChallenges::maxTries);
    }

    // The bank ends the session as the answer to a challenge within it arrives: the expiry's alert alone says so,
    // not the challenge's failure besides, and its OK returns to the login screen.
    void aSessionEndingAnswerIsToldByTheExpiryAlone()
    {
        ChallengedCallScreen *executing = fixtureScreen(true);
        QVERIFY(executing);
        NavigationController *stack = executing->navigationController();
        // The fault covers the answer's path alone. The challenged call goes to its own path, so
        // it still gets its challenge, and the 401 arrives in reply to the code.
        m_app->server().setFault("POST", QStringLiteral("challenge"),
                                 {.status = 401,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"invalid_token_for_channel","message":"Sessão )"
                                                     R"(terminada no banco."})")});
        executing->run(2);
        QVERIFY(AppFixture::waitFor([&] { return qobject_cast<SMSViewController *>(stack->topViewController()); }));
        auto *sms = qobject_cast<SMSViewController *>(stack->topViewController());
        QApplication::setActiveWindow(m_app->window());
        // The right code is typed, so a wrong answer cannot be the reason for the alert.
        typeIntoFocus(rightAnswer(sms));
        QTest::mouseClick(sms->validateSMSBtn(), Qt::LeftButton);

        // The list must hold the bank's message and nothing else; a second alert from the
        // challenge would make it longer.
        QCOMPARE(sessionEndTold(*m_app), QStringList{QStringLiteral("Sessão terminada no banco.")});
        // The call that was challenged still gets its one result, although the session has ended.
        QCOMPARE(executing->outcome.calls(), 1);
        QCOMPARE(answersSent(), 1);
        QVERIFY(confirmSessionEnd(*m_app));
        QVERIFY(loginScreen(*m_app));
    }

    // Three wrong codes at login: the third says the lock, once; the next login sends no code and says the lock at
    // the login, with the user name still in the form.
    void lockAtLoginIsSaidAtTheLogin()
    {
        m_app->sandbox().bank().setLoginChallenge(maria, 2);
        // The same login screen is used throughout. The stack must return to this very object
        // after each try, with the user name kept in it.
        LoginViewController *login = loginScreen(*m_app);
        submitLogin(login, maria, mariaPassword, false);
        for (int tries = 1; tries <= SandboxChallenges::maxTries; ++tries) {
            const QString said = answerWrongly(loginStack());
            QCOMPARE(loginStack()->topViewController(), login);
            // The last try leaves its alert up for the check after the loop, and does not log in
            // again.
            if (tries < SandboxChallenges::maxTries) {
                QCOMPARE(said, wrongAnswerMessage);
                dismissAlerts();
                // Another try needs the password only.
                QTest::keyClicks(login->passwordTextField(), mariaPassword);
                // Starts the next login, whose challenge answerWrongly() then waits for at the top
                // of the next pass.
                QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
            }
        }
        QVERIFY(isLockMessage(alertTexts(alerts().constFirst()).value(1)));
        dismissAlerts();

        // The password is typed again here as after the earlier tries, while the user name is left
        // as it stands.
        QTest::keyClicks(login->passwordTextField(), mariaPassword);
        QTest::mouseClick(login->loginBtn(), Qt::LeftButton);
        QVERIFY(waitForAlert());
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(alerts().size(), 1);
        const QStringList texts = alertTexts(alerts().constFirst());
        // This alert belongs to the login, and its title is compared with the literal text rather
        // than with the challenge's localized title.
        QCOMPARE(texts.value(0), QStringLiteral("Erro"));
        QVERIFY2(isLockMessage(texts.value(1)), qPrintable(texts.value(1)));
        // The refused login must take its loader down too, or the form would stay covered.
        QVERIFY(waitForNoLoader());
        QCOMPARE(loginStack()->topViewController(), login);
        QCOMPARE(login->usernameTextField()->text(), maria);
        // The locked login was refused before any code was asked for, so the count has not moved.
        QCOMPARE(answersSent(), SandboxChallenges::maxTries);
        QVERIFY(!container(*m_app));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("login-challenges-locked")));
    }

    // Boxes are numbered from 1. A row clicks box start, types keys, clicks box then unless it is
    // 0, and presses validate if asked. The texts of the six boxes and the focused box are
    // compared afterwards; a focus of 0 leaves the focus unchecked.
    void smsFieldRules_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("then");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("focus");
        const QString e;
        QTest::newRow("a digit in field 6 stays") << 6 << "7" << 0 << false << QStringList{e, e, e, e, e, "7"} << 6;
        // The 5 goes into box 2 and moves the focus to box 3. Backspace finds that box empty and
        // steps back to box 2, where the 5 stays.
        QTest::newRow("delete in empty field 3 moves back")
            << 2 << "5<" << 0 << false << QStringList{e, "5", e, e, e, e} << 2;
        QTest::newRow("digits move on") << 1 << "482" << 0 << false << QStringList{"4", "8", "2", e, e, e} << 4;
        QTest::newRow("a letter changes nothing") << 1 << "a" << 0 << false << QStringList{e, e, e, e, e, e} << 1;
        // Box 4 is entered and left again for box 1 without a key, which must neither fill a box
        // nor pull the focus back.
        QTest::newRow("an empty field entered and left") << 4 << "" << 1 << false << QStringList{e, e, e, e, e, e} << 1;
        // Five digits are not a code: validate sends nothing and the digits stay for the customer
        // to complete.
        QTest::newRow("five fields, validate")
            << 1 << "48291" << 0 << true << QStringList{"4", "8", "2", "9", "1", e} << 0;
    }
    void smsFieldRules()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, then);
        QFETCH(bool, validate);
        QFETCH(QStringList, texts);
        QFETCH(int, focus);
        auto *screen = challengeAtLogin<SMSViewController>(2);
        QVERIFY(screen);
        const QList<QLineEdit *> &fields = screen->textFields();
        // From the row's numbering to the list's index: box 3 is fields.at(2).
        QTest::mouseClick(fields.at(start - 1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), fields.at(start - 1));
        typeIntoFocus(keys);
        if (then > 0)
            QTest::mouseClick(fields.at(then - 1), Qt::LeftButton);
        if (validate)
            QTest::mouseClick(screen->validateSMSBtn(), Qt::LeftButton);
        QStringList shown;
        for (const QLineEdit *field : fields)
            shown.append(field->text());
        QCOMPARE(shown, texts);
        if (focus > 0)
            QCOMPARE(QApplication::focusWidget(), fields.at(focus - 1));
        // An answer on its way would arrive in this time, so the zero below means that none was
        // sent.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(answersSent(), 0);
        QVERIFY(alerts().isEmpty());
        QCOMPARE(loginStack()->topViewController(), screen);
    }

    // Keys tapped on the pad, then typed on the keyboard where its focus is (on the screen as it shows, or on a key
    // just tapped), which works as the pad does.
    void keySequences_data()
    {
        // In keys and typed, "<" deletes the last value and, on the pad, "x" cancels the entry. A
        // row may use either way or both, taps first.
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // null: nothing sent
        QTest::addColumn<bool>("zeroRefused");
        const QString none;
        // These rules hold for both pad screens, so each gets its own set of rows, named after it.
        // What differs, the 0, follows after the loop.
        for (const int typeId : {3, 5}) {
            const char *screen = typeId == 3 ? "matrix" : "key";
            QTest::addRow("%s: a fourth key ignored", screen) << typeId << "1234" << none << "1,2,3" << false;
            // 1 and 2 are entered, the delete takes the 2 away, then 3 and 4 complete the entry as
            // 1,3,4.
            QTest::addRow("%s: delete then two keys", screen) << typeId << "12<34" << none << "1,3,4" << false;
            QTest::addRow("%s: delete with nothing entered", screen) << typeId << "<123" << none << "1,2,3" << false;
            // Cancel drops both values, so 3, 4 and 5 start from nothing.
            QTest::addRow("%s: cancel then three keys", screen) << typeId << "12x345" << none << "3,4,5" << false;
            QTest::addRow("%s: typed digits", screen) << typeId << none << "1234"
                                                      << "1,2,3" << false;
            QTest::addRow("%s: typed Backspace", screen) << typeId << none << "12<34"
                                                         << "1,3,4" << false;
            // Covers the handover: the focus is left by the tap on 5, yet the typed Backspace
            // still removes that 5 and the digits after it count.
            QTest::addRow("%s: a key tapped, then typed", screen) << typeId << "5"
                                                                  << "<678"
                                                                  << "6,7,8" << false;
        }
        // The whole entry is dropped, the 2 after the 0 included: values() ends empty, and the
        // next row sends 4,5,6 rather than 2,4,5.
        QTest::newRow("matrix: a 0 refused") << 3 << "102" << none << QString() << true;
        QTest::newRow("matrix: a 0 refused, then three keys") << 3 << "102456" << none << "4,5,6" << true;
        QTest::newRow("matrix: a typed 0 refused") << 3 << none << "102" << QString() << true;
        // The same keys on the authentication key screen are a valid answer, as a 0 is allowed
        // there.
        QTest::newRow("key: a 0 taken") << 5 << "102" << none << "1,0,2" << false;
    }
    void keySequences()
    {
        QFETCH(int, typeId);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, zeroRefused);
        auto *screen = challengeAtLogin<KeypadChallengeViewController>(typeId);
        QVERIFY(screen);
        tapKeys(screen->keyPad(), keys);
        if (!typed.isEmpty()) {
            // Nothing is clicked first: the focus has to be somewhere useful as the screen shows,
            // or after the taps.
            QVERIFY(QApplication::focusWidget());
            typeIntoFocus(typed);
        }
        // A null string is the mark for nothing sent. The test then checks after the quiet that no
        // answer left and that no value remains on the screen.
        if (sent.isNull()) {
            QVERIFY(m_app->waitUntilQuiet());
            QCOMPARE(answersSent(), 0);
            QVERIFY(screen->values().isEmpty());
        } else {
            QVERIFY(AppFixture::waitFor([&] { return answersSent() == 1; }));
            QCOMPARE(lastAnswer(), sent);
            // Waits for the login to finish either way, so that its alert or container does not
            // turn up in the next test.
            QVERIFY(loginEnded());
        }
        // The first alert is the refusal, as it came while the keys were being tapped; a wrong
        // answer afterwards may add its own.
        if (zeroRefused) {
            QVERIFY(AppFixture::waitFor([] { return !alerts().isEmpty(); }));
            QCOMPARE(alertTexts(alerts().constFirst()),
                     (QStringList{NVLocalized("ERROR"), NVLocalized("MATRIX_ZERO_REFUSED")}));
        }
    }

    void deleteDuringThePauseChangesNothing_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::newRow("matrix") << 3;
        QTest::newRow("key") << 5;
    }
    // The third key completes the entry, which is sent after a short pause. A delete in that
    // pause, on the pad or the keyboard, must not alter the answer.
    void deleteDuringThePauseChangesNothing()
    {
        QFETCH(int, typeId);
        auto *screen = challengeAtLogin<KeypadChallengeViewController>(typeId);
        QVERIFY(screen);
        // The pause is real here, so that the delete falls inside it.
        AnimationStyle::setInstant(false);
        // The "<" follows the third key at once, so it falls into the pause; the Backspace after
        // it tries the same by keyboard.
        tapKeys(screen->keyPad(), QStringLiteral("123<"));
        QTest::keyClick(screen, Qt::Key_Backspace);
        // The result is stored and not checked on the spot. A failing QVERIFY would return here
        // and leave the animations switched on for the tests that follow.
        const bool answered = AppFixture::waitFor([&] { return answersSent() == 1; }) && loginEnded();
        AnimationStyle::setInstant(true);
        QVERIFY(answered);
        QCOMPARE(lastAnswer(), QStringLiteral("1,2,3"));
    }

    void boxesShowTheQuestion_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("tops");
        QTest::newRow("matrix cells") << 3 << "C5,A1,H8" << QStringList{"C5", "A1", "H8"};
        // Two cells are not enough for three boxes. All three stay blank, rather than two of them
        // being labelled.
        QTest::newRow("matrix without three cells") << 3 << "C5,A1" << QStringList{"", "", ""};
        // Positions are shown as ordinals: 3 becomes 3ª.
        QTest::newRow("key positions") << 5 << "3,5,7" << QStringList{"3ª", "5ª", "7ª"};
    }
    void boxesShowTheQuestion()
    {
        QFETCH(int, typeId);
        QFETCH(QString, question);
        QFETCH(QStringList, tops);
        // The screen stands alone here, without a login or a window, and the test owns it.
        std::unique_ptr<KeypadChallengeViewController> screen;
        if (typeId == 3)
            screen = std::make_unique<MatrixViewController>();
        else
            screen = std::make_unique<AuthKeyViewController>();
        auto wrapper = std::make_shared<ChallengeWrapper>();
        wrapper->question = question;
        screen->setWrapper(wrapper);
        // Since the screen is not shown, its size and the loading of its view have to be brought
        // about by hand before the labels can be read.
        screen->resize(Window::phoneWidth, Window::phoneHeight);
        screen->loadViewIfNeeded();
        QStringList shown;
        for (const QLabel *label : screen->topLabels())
            shown.append(label->text());
        QCOMPARE(shown, tops);
    }

    // A key question without three positions cannot be answered: the message, nothing sent, and close fails
    // the call.
    void keyQuestionWithoutThreePartsSendsNothing()
    {
        ChallengedCallScreen *executing = fixtureScreen(false);
        QVERIFY(executing);
        // Wired by hand with what the app would give it: wrapper, calling screen, service and the
        // two blocks. This way the question can be malformed while closing still reports to the
        // caller.
        auto *screen = new AuthKeyViewController;
        auto wrapper = std::make_shared<ChallengeWrapper>();
        wrapper->challengeId = QStringLiteral("c1");
        wrapper->question = QStringLiteral("3,5");
        screen->setWrapper(wrapper);
        screen->setParentVc(executing);
        screen->setParentService(std::make_shared<ChallengedCall>(5));
        // The blocks take the task as well, which the outcome's handlers do not need, so the
        // lambdas drop it. They hold the handlers by value.
        screen->setFailureBlock(
            [failure = executing->outcome.responseFailure()](DataTask *, const Error &error) { failure(error); });
        screen->setSucessBlock(
            [success = executing->outcome.responseSuccess()](DataTask *, const QVariant &result) { success(result); });
        executing->presentViewController(screen, false);
        QCOMPARE(screen->infoLabel()->text(), NVLocalized("AUTH_KEY_QUESTION_INVALID"));
        // Three digits tapped and three typed, each enough for a complete entry on a valid
        // question. Neither may send anything.
        tapKeys(screen->keyPad(), QStringLiteral("123"));
        QTest::keyClicks(screen, QStringLiteral("456"));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(answersSent(), 0);
        // Closing is the way out of a question that cannot be answered; it must still give the
        // caller its one failure.
        screen->closeAction()->trigger();
        QVERIFY(executing->outcome.wait());
        QVERIFY(ErrorCodes::challengeClosed.matches(executing->outcome.error()));
        QCOMPARE(executing->outcome.calls(), 1);
        QVERIFY(!executing->presentedViewController());
    }

    void resend_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("sent again") << false;
        QTest::newRow("failed") << true;
    }
    void resend()
    {
        QFETCH(bool, fails);
        // Set for the resend path alone, so that the login and its challenge work as usual and
        // just the resend gets the 500.
        if (fails)
            m_app->server().setFault("POST", QStringLiteral("challenge/reSend"),
                                     SandboxFault{.status = 500, .body = QByteArray("{}")});
        auto *screen = challengeAtLogin<SMSViewController>(2);
        QVERIFY(screen);
        QCOMPARE(screen->sendSMSBtn()->text(), NVLocalized("SMS_SEND_TITLE"));
        QTest::mouseClick(screen->sendSMSBtn(), Qt::LeftButton);
        // Checked right after the click with no wait: the loader has to show at once, and there
        // must be one, not two.
        QCOMPARE(visibleLoaders(m_app->window()), 1);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("challenge/reSend")) == 1; }));
        QVERIFY(AppFixture::waitFor([&] { return visibleLoaders(m_app->window()) == 0; }));
        // The resend names the challenge on the screen, so the new code belongs to the same
        // challenge.
        QCOMPARE(m_app->sandbox().last(QStringLiteral("challenge/reSend")).field(QStringLiteral("challengeId")),
                 screen->wrapper()->challengeId);
        // A failed resend says so; the screen stays for the code already sent.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(alerts().size(), fails ? 1 : 0);
        QCOMPARE(loginStack()->topViewController(), screen);
        // A resend, whether it works or not, must not pass for an answer.
        QCOMPARE(answersSent(), 0);
        // The bank's answer shows where the customer looks; a failure leaves the hint.
        QCOMPARE(screen->bottomLabel()->text(),
                 fails ? NVLocalized("SMS_INFO") : QStringLiteral("Enviámos um novo código por SMS."));
        // The label can hold text that came from the bank. As plain text, any markup in it is
        // shown as written and not rendered.
        QCOMPARE(screen->bottomLabel()->textFormat(), Qt::PlainText);
        if (!fails)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("sms-resent")));
    }
};

NORVIK_TEST_MAIN(TestChallengeScreens)
} // namespace TestChallengeScreensScope
#include "TestChallengeScreens.moc"
