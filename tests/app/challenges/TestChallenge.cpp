/*
 * Logs a customer in against the sandbox bank and follows the call when a challenge comes in
 * between: the call must end once, in success or in failure, however the challenge ends. A test
 * sets the challenge type in the bank, starts the call, waits for the factory's screen, answers or
 * closes it with simulated input, then checks the outcome, the server's journal and the screens
 * left standing. The presenter sits in the shared SessionCalls and outlasts a single test, so a
 * test that removes it has to put it back. The window, the screens and the record are renewed for
 * each test.
 */
#include "client/core/ServerCode.h"
#include "client/session/FailureTeller.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "app/challenges/ChallengePresenter.h"
#include "app/challenges/ChallengeViewController.h"
#include "client/challenges/ResendChallengeService.h"
#include "client/core/ChallengeWrapper.h"
#include "client/core/Quillon.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/DemoCustomers.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace TestChallengeScope {

using namespace DemoCustomers;

// What the challenge screens did, kept by the test since a screen is deleted once it leaves.
struct ScreenRecord
{
    QStringList errorsShown;
    int setups = 0;
    // Counts runs of the callback given to sendChallengeResponse(). It runs for a wrong answer
    // too, so it says that the answer was dealt with, not that it was right.
    int completions = 0;
};

// A challenge screen as a customer meets it: the challenge's message, a field for the answer, a send button
// and a close button.
class TestChallengeScreen : public ChallengeViewController
{
public:
    // The record is borrowed and has to outlive the screen.
    explicit TestChallengeScreen(ScreenRecord *record) : m_record(record) {}

    QLabel *message = nullptr;
    QLineEdit *answer = nullptr;
    QPushButton *send = nullptr;
    QPushButton *close = nullptr;

protected:
    void viewDidLoad() override
    {
        auto *layout = new QVBoxLayout(this);
        message = new QLabel(this);
        message->setTextFormat(Qt::PlainText);
        answer = new QLineEdit(this);
        send = new QPushButton(QStringLiteral("Validar"), this);
        close = new QPushButton(QStringLiteral("Fechar"), this);
        layout->addWidget(message);
        layout->addWidget(answer);
        layout->addWidget(send);
        layout->addWidget(close);
        // The inner callback captures the record pointer and not the screen, so it does not depend
        // on the screen still being there when the answer comes back.
        connect(send, &QPushButton::clicked, this,
                [this] { sendChallengeResponse(answer->text(), [record = m_record] { ++record->completions; }); });
        connect(close, &QPushButton::clicked, this, [this] { dismissWithoutAnswer(); });
        // Called last because setup() writes to message, which is null until the widgets above are
        // made.
        ChallengeViewController::viewDidLoad();
    }
    void setup() override
    {
        ++m_record->setups;
        message->setText(wrapper()->message);
    }
    void showNonCriticalErrorMessage(const QString &text) override { m_record->errorsShown.append(text); }

private:
    ScreenRecord *m_record;
};

// The screen that runs the calls, recording the failures the entry hands it to tell.
class ExecutingScreen : public ViewController, public FailureTeller
{
public:
    // The challenge screen is expected to carry this title as well;
    // rightAnswerCompletesTheCallAfterThePop() compares it.
    ExecutingScreen() { setTitle(QStringLiteral("Entrar")); }

    void tellFailure(const Error &error, const CallPolicy::Telling &) override { errors.append(error); }
    // Does nothing and never runs the function it is handed.
    void tellResolution(const QString &, OutcomeResolution::Answer, const std::function<void()> &) override {}

    // Stays empty when the failure was told elsewhere or was not to be told at all, which several
    // tests check.
    QList<Error> errors;
};

// The screens of the types it knows.
class TestChallengeFactory : public ChallengePresenter
{
public:
    TestChallengeFactory(QPointer<TestChallengeScreen> *last, ScreenRecord *record) : m_last(last), m_record(record) {}

    ChallengeViewController *instantiateViewController(const QString &identifier) override
    {
        // Types 4 and 7 are left out on purpose of the tests: 4 is expected to be answered without
        // a screen, and 7 to fail because there is none.
        static const QSet<QString> known{QStringLiteral("challenge-type1"), QStringLiteral("challenge-type2"),
                                         QStringLiteral("challenge-type3"), QStringLiteral("challenge-type5")};
        if (!known.contains(identifier))
            return nullptr;
        // Made without a parent, so the caller takes it over. The factory notes it in a QPointer,
        // which turns null when the screen is deleted and so shows the tests when that happens.
        auto *screen = new TestChallengeScreen(m_record);
        *m_last = screen;
        return screen;
    }

private:
    QPointer<TestChallengeScreen> *m_last;
    ScreenRecord *m_record;
};

// Global because qInstallMessageHandler() takes a plain function, which cannot carry state of its
// own.
QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

class TestChallenge : public SandboxTestCase
{
    Q_OBJECT

    Window *m_window = nullptr;
    ExecutingScreen *m_root = nullptr;
    // Set by showStack() and not by showAlone(), so challengeOnTop() is for tests that built the
    // stack.
    NavigationController *m_navigation = nullptr;
    QPointer<TestChallengeScreen> m_challenge;
    // The factory and its screens hold this member's address, so initTest() clears it by
    // assignment and does not replace the object.
    ScreenRecord m_record;

    // The executing screen at the root of a navigation stack on a shown window.
    void showStack()
    {
        m_root = new ExecutingScreen;
        m_navigation = new NavigationController(m_root);
        m_window->setRootViewController(m_navigation);
        m_window->makeKeyAndVisible();
    }

    // The executing screen alone on the window, so that challenges are presented over it.
    void showAlone()
    {
        m_root = new ExecutingScreen;
        m_window->setRootViewController(m_root);
        m_window->makeKeyAndVisible();
    }

    // Starts Maria's login from the root screen; the outcome fills in later.
    CallOutcome startLogin(int challengeType, bool fromScreen = true)
    {
        // Set before the call starts, since the bank has to know the type when the login reaches
        // it.
        m_sandbox->bank().setLoginChallenge(maria, challengeType);
        // The callbacks get copies of this outcome and the test reads the returned one, so it
        // relies on copies sharing one state.
        CallOutcome outcome;
        auto login = std::make_shared<LoginService>(maria, mariaPassword);
        // From a screen, as the app's session runs it: a successful login becomes the session.
        if (fromScreen)
            SessionCalls::shared()->call(
                login, m_root, {},
                [login, outcome](const QVariant &result) {
                    // The session is taken before the outcome is told, so a test that comes back
                    // from wait() already finds it in place.
                    SessionCalls::shared()->takeLogin(*login, result);
                    outcome.responseSuccess()(result);
                },
                outcome.responseFailure());
        else
            outcome.start(login);
        return outcome;
    }

    void installPresenter()
    {
        SessionCalls::shared()->installChallengePresenter(
            std::make_unique<TestChallengeFactory>(&m_challenge, &m_record));
    }

    bool challengeOnTop() const { return m_challenge && m_navigation->topViewController() == m_challenge; }

    // Asks the bank for the answer it expects to the challenge on screen. Needs a live
    // m_challenge, so call it before the screen goes away.
    QString rightAnswer() const
    {
        return m_sandbox->bank().challenges().expectedAnswer(m_challenge->wrapper()->challengeId);
    }

    void answer(const QString &text)
    {
        // Typed keys add to what the field holds. Without this, a second answer on the same screen
        // would be joined to the first.
        m_challenge->answer->clear();
        QTest::keyClicks(m_challenge->answer, text);
        QTest::mouseClick(m_challenge->send, Qt::LeftButton);
    }

    // Objects given to deleteLater() are deleted here at once. Tests call it before checking that
    // m_challenge has turned null.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

protected:
    void initCase() override
    {
        AnimationStyle::setInstant(true);
        installPresenter();
    }
    void initTest() override
    {
        m_record = ScreenRecord();
        m_window = new Window;
    }

private Q_SLOTS:
    void cleanup()
    {
        delete m_window;
        flushDeletes();
    }

    void typeFourIsAnsweredAtOnce_data()
    {
        QTest::addColumn<bool>("fromScreen");
        QTest::newRow("from a screen") << true;
        QTest::newRow("without a screen") << false;
    }
    // The challenge is met with an empty response and no screen, so the call works even when no
    // screen started it.
    void typeFourIsAnsweredAtOnce()
    {
        QFETCH(bool, fromScreen);
        showStack();
        const CallOutcome outcome = startLogin(4, fromScreen);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        const auto session = outcome.model<SessionWrapper>();
        QVERIFY(session); // parsed by the login's own parser
        QVERIFY(!session->token.isEmpty());
        // Only the path from a screen goes through takeLogin(). Without a screen, the login
        // succeeds but its result must not have become the shared session.
        QCOMPARE(SessionCalls::shared()->session() && SessionCalls::shared()->session()->record() == session,
                 fromScreen);
        QVERIFY(!m_challenge);

        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        // Entry 0 is the login and entry 1 the answer to the challenge.
        QCOMPARE(journal.size(), 2);
        QCOMPARE(journal.at(1).path, QStringLiteral("challenge"));
        QCOMPARE(journal.at(1).header("Content-Type"), QByteArray("application/x-www-form-urlencoded")); // as the login
        // value() gives an empty string for a missing key too, so contains() is what proves that
        // the field was sent empty.
        QVERIFY(journal.at(1).form.contains(QStringLiteral("challengeResponse")));
        QCOMPARE(journal.at(1).form.value(QStringLiteral("challengeResponse")), QString());
        QVERIFY(!journal.at(1).form.value(QStringLiteral("challengeId")).isEmpty());
    }

    void rightAnswerCompletesTheCallAfterThePop_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("confirmation") << 1;
        QTest::newRow("SMS") << 2;
        QTest::newRow("matrix card") << 3;
        QTest::newRow("authentication key") << 5;
    }
    // Makes the call itself instead of using startLogin(), because it has to look at the
    // navigation stack from inside the success callback.
    void rightAnswerCompletesTheCallAfterThePop()
    {
        QFETCH(int, type);
        showStack();
        m_sandbox->bank().setLoginChallenge(maria, type);
        CallOutcome outcome;
        bool poppedFirst = false;
        auto login = std::make_shared<LoginService>(maria, mariaPassword);
        SessionCalls::shared()->call(
            login, m_root, {},
            [&, login, outcome](const QVariant &result) {
                // Noted at this very moment: after wait() the screen would be gone whether the pop
                // came before the callback or after it.
                poppedFirst = m_navigation->topViewController() == m_root;
                SessionCalls::shared()->takeLogin(*login, result);
                outcome.responseSuccess()(result);
            },
            outcome.responseFailure());
        QTRY_VERIFY(challengeOnTop());
        // While the challenge is open, the call has neither succeeded nor failed.
        QCOMPARE(outcome.calls(), 0);
        QCOMPARE(m_challenge->title(), QStringLiteral("Entrar"));
        QCOMPARE(m_record.setups, 1);
        QCOMPARE(m_challenge->wrapper()->typeId, type);
        QCOMPARE(m_challenge->message->text(), m_challenge->wrapper()->message);

        // Kept in a variable because the screen it is read from is gone by the time the journal is
        // checked.
        const QString expected = rightAnswer();
        answer(expected);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        QVERIFY(poppedFirst);
        QVERIFY(outcome.model<SessionWrapper>());
        QVERIFY(SessionCalls::shared()->session()->isValid());
        QCOMPARE(m_sandbox->last(QStringLiteral("challenge")).form.value(QStringLiteral("challengeResponse")),
                 expected);
        flushDeletes();
        QVERIFY(!m_challenge);
        QVERIFY(m_root->errors.isEmpty());
    }

    void wrongAnswerFailsTheCall()
    {
        showStack();
        const CallOutcome outcome = startLogin(2);
        QTRY_VERIFY(challengeOnTop());
        answer(QStringLiteral("000000"));
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(ServerCode::forText(outcome.serverCode()), qint64(ServerCode::WrongChallenge));
        QCOMPARE(m_navigation->topViewController(), m_root);
        QCOMPARE(m_record.completions, 1);
        QCOMPARE(m_record.errorsShown, QStringList{QStringLiteral("A resposta ao desafio não está correcta.")});
        // The challenge screen has told it: the screen that made the call is not asked to tell it again.
        QVERIFY(m_root->errors.isEmpty());
        // takeLogin() is called in the success callback alone, so a failed login leaves no
        // session.
        QVERIFY(!SessionCalls::shared()->session());
    }

    void closedChallengeFailsTheCall_data()
    {
        QTest::addColumn<bool>("backButton");
        QTest::newRow("close button") << false;
        QTest::newRow("back button") << true;
    }
    // Leaving by either button has to end the waiting call with the client's own ChallengeClosed
    // error, not one from the server.
    void closedChallengeFailsTheCall()
    {
        QFETCH(bool, backButton);
        showStack();
        const CallOutcome outcome = startLogin(3);
        QTRY_VERIFY(challengeOnTop());
        if (backButton) {
            QToolButton *back = nullptr;
            // The bar's back button is looked up by type and visibility; if several tool buttons
            // are visible, the last one found is clicked.
            for (QToolButton *button : m_navigation->navigationBar()->findChildren<QToolButton *>()) {
                if (button->isVisible())
                    back = button;
            }
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton);
        } else {
            QTest::mouseClick(m_challenge->close, Qt::LeftButton);
        }
        flushDeletes();
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.error().domain(), RestService::errorDomain);
        QCOMPARE(outcome.error().code(), qint64(RestService::ChallengeClosed));
        QCOMPARE(m_navigation->topViewController(), m_root);
        QVERIFY(!m_challenge);
        QCOMPARE(m_root->errors.size(), 0); // the challenge calls no screen back: the failure is the call's outcome
        // The one request is the login itself.
        QCOMPARE(m_sandbox->server().journal().size(), 1); // no answer was sent
    }

    void failedAnswerReturnsToTheExecutingScreen_data()
    {
        QTest::addColumn<bool>("pushed");
        QTest::newRow("pushed") << true;
        QTest::newRow("presented") << false;
    }
    // Runs the same wrong answer in both ways a challenge can appear: pushed on the navigation
    // stack, or presented over a screen that has none.
    void failedAnswerReturnsToTheExecutingScreen()
    {
        QFETCH(bool, pushed);
        pushed ? showStack() : showAlone();
        const CallOutcome outcome = startLogin(5);
        QTRY_VERIFY(pushed ? challengeOnTop() : m_challenge && m_root->presentedViewController() == m_challenge);
        answer(QStringLiteral("9,9,9"));
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(ServerCode::forText(outcome.serverCode()), qint64(ServerCode::WrongChallenge));
        QCOMPARE(m_record.errorsShown.size(), 1);
        flushDeletes();
        QVERIFY(!m_challenge);
        if (pushed)
            QCOMPARE(m_navigation->topViewController(), m_root);
        else
            QVERIFY(!m_root->presentedViewController());
        // Checked after the screen's deletion. A screen that leaves unanswered fails its call, so
        // this makes sure that one already answered does not report a second time.
        QCOMPARE(outcome.calls(), 1);
    }

    void secondAnswerWhileTheFirstRunsSendsNothing()
    {
        showAlone();
        const CallOutcome outcome = startLogin(2);
        QTRY_VERIFY(m_challenge && m_root->presentedViewController() == m_challenge);
        answer(QStringLiteral("111111"));
        // The second answer is the right one, sent before the first has been waited for. Had it
        // gone through, there would be a success or a second request; one failure and one request
        // show it was dropped.
        answer(rightAnswer());
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(m_record.completions, 1);
        int answers = 0;
        // The comparison counts as 1 or 0, so the sum is the number of answers sent.
        for (const SandboxRequest &request : m_sandbox->server().journal())
            answers += request.path == QStringLiteral("challenge");
        QCOMPARE(answers, 1);
    }

    void challengeThatCannotBeShownFailsTheCall_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fromScreen");
        QTest::addColumn<bool>("presenter");
        QTest::newRow("no executing screen") << 2 << false << true;
        QTest::newRow("no screen for the type") << 7 << true << true;
        QTest::newRow("no presenter on the entry") << 2 << true << false;
    }
    // Each row removes one thing needed to show the challenge. With type 7, for example, the
    // factory returns null, and the call must fail with ChallengeNotShown instead of waiting for
    // an answer nobody can give.
    void challengeThatCannotBeShownFailsTheCall()
    {
        QFETCH(int, type);
        QFETCH(bool, fromScreen);
        QFETCH(bool, presenter);
        // A failing check returns from the function at once, so the guard is what brings the
        // presenter back for the tests that follow.
        const auto reinstall = qScopeGuard([this] { installPresenter(); });
        if (!presenter)
            SessionCalls::shared()->installChallengePresenter(nullptr);
        showStack();
        const CallOutcome outcome = startLogin(type, fromScreen);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.error().domain(), RestService::errorDomain);
        QCOMPARE(outcome.error().code(), qint64(RestService::ChallengeNotShown));
        // With a screen behind the call, that screen is asked to tell the failure, as no challenge
        // screen was there to do so.
        QCOMPARE(m_root->errors.size(), fromScreen ? 1 : 0);
        QVERIFY(!m_challenge);
    }

    void smsCodeIsSentAgain()
    {
        showStack();
        const CallOutcome outcome = startLogin(2);
        QTRY_VERIFY(challengeOnTop());
        CallOutcome resend;
        resend.start(std::make_shared<ResendChallengeService>(m_challenge->wrapper()->challengeId), m_root);
        QVERIFY(resend.wait());
        QCOMPARE(resend.successes(), 1);
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("challenge/reSend"));
        QCOMPARE(sent.json.value(QStringLiteral("challengeId")).toString(), m_challenge->wrapper()->challengeId);
        // Sending the code again is a call of its own and must leave the login waiting.
        QCOMPARE(outcome.calls(), 0);

        // The answer is looked up after the resend, so it is the one the bank expects at this
        // point.
        answer(rightAnswer());
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
    }

    // Captures all log output through a challenged login and a device association, then searches
    // it for each secret used on the way.
    void logOfAChallengedLoginHoldsNoSecret()
    {
        capturedLog.clear();
        // Everything, Qt's network debugging and the stand-in's included.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(captureLog);

        showStack();
        m_sandbox->bank().setLoginChallenge(maria, 2);
        CallOutcome login;
        // Kept in a variable because takeLogin() below needs the service as well as its result;
        // this login does not go through startLogin().
        const auto loginCall = std::make_shared<LoginService>(maria, mariaPassword, TokenManager::deviceId());
        login.start(loginCall, m_root);
        QTRY_VERIFY(challengeOnTop());
        const QString smsCode = rightAnswer();
        answer(smsCode);
        QVERIFY(login.wait());
        SessionCalls::shared()->takeLogin(*loginCall, login.result());
        const QString sessionToken = SandboxFixture::sessionToken();
        const QString deviceToken = TokenManager::token();
        CallOutcome associate;
        associate.start(std::make_shared<AssociateDeviceService>(maria, mariaPassword, QStringLiteral("975310"),
                                                                 TokenManager::vendorIdentifier(),
                                                                 TokenManager::newNonce()));
        QVERIFY(associate.wait());

        // The earlier handler is back before the results are compared, so a failure from here on
        // is reported in the usual way.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(login.successes(), 1);
        QCOMPARE(associate.successes(), 1);
        // Every string contains the empty string, so an empty token would look like a leak in the
        // search below.
        QVERIFY(!sessionToken.isEmpty() && !deviceToken.isEmpty());

        const QString log = capturedLog.join(u'\n');
        // Proves that the capture worked: an empty log would hold no secrets either and would pass
        // the search.
        QVERIFY2(log.contains(QStringLiteral("POST authentication")), "the sandbox's request lines were not captured");
        QVERIFY(log.contains(QStringLiteral("POST challenge")));
        for (const QString &secret : {mariaPassword, smsCode, sessionToken, deviceToken, QStringLiteral("975310")}) {
            QVERIFY2(!log.contains(secret), qPrintable(QStringLiteral("a secret reached the log: ") + secret));
        }
    }
};

NORVIK_TEST_MAIN(TestChallenge)
} // namespace TestChallengeScope
#include "TestChallenge.moc"
