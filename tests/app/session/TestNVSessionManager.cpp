/*
 * Follows a login session from the operations that start it, through the countdown, to what is
 * dropped when it ends. Time is moved by hand: m_app->clock()->beat(n) takes n seconds off the
 * countdown, so expiry needs no real waiting. An operation answers in two steps: its return value
 * says whether it was accepted, and the outcome reaches the RecordingSessionDelegate later, whose
 * counters the tests wait on. session() is the manager and can be called without a login, whereas
 * running() is the session itself and is null without one, so tests wait for a login before they
 * read through it.
 */
#include "app/base/GenericViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessions.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/RecordingSessionDelegate.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QThreadPool>

namespace TestNVSessionManagerScope {

using namespace DemoCustomers;

NVSessionManager *session()
{
    return NVSessionManager::sharedManager();
}

// The running session: the record, its token, the seconds left and the countdown, and what it loaded.
Session *running()
{
    return SessionCalls::shared()->session();
}

// The app session: its operations, countdown, and what ending a session clears (the menu and the accounts too).
class TestNVSessionManager : public AppTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingSessionDelegate> m_delegate;

    // Logs Maria in through the app session and waits for the outcome and her menu.
    bool logIn(bool rememberMe = false)
    {
        // The order matters: the menu is read through running(), which is there to be read once
        // the login has succeeded.
        return m_delegate->logIn(maria, mariaPassword, rememberMe)
            && AppFixture::waitFor([] { return !running()->menu().items().isEmpty(); });
    }

    // Needs a device remembered by an earlier logIn(true). Waits for a success; a refused PIN ends
    // in a timeout and false.
    bool quickLogIn()
    {
        // Earlier logins of the same test have already raised the counter, so success is a rise
        // above this value, not a fixed number.
        const int before = m_delegate->loginsOk;
        // Splitting at an empty separator gives the single characters with an empty string at both
        // ends, which SkipEmptyParts removes: "1234" becomes "1", "2", "3", "4".
        const QStringList digits = mariaPin.split(QString(), Qt::SkipEmptyParts);
        return session()->performLoginWithPin(digits, nullptr).isNull()
            && AppFixture::waitFor([&] { return m_delegate->loginsOk > before; });
    }

    // The association of a PIN the customer defined.
    static Error associate() { return session()->associateDevice(QStringLiteral("112233")); }

    SandboxRequest lastAssociation() { return m_app->sandbox().last(QStringLiteral("authentication/associateDevice")); }

    int logoutsSent()
    {
        int count = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

    static void tapExpiryOk()
    {
        QVERIFY(ExpiryDriver::alert());
        ExpiryDriver::alert()->dismissWithClickedButtonIndex(0, true);
        // Objects released with deleteLater go when their DeferredDelete event is handled. Sending
        // those events here lets callers check right after the tap that the alert, the loader and
        // the session are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

protected:
    void initTest() override
    {
        m_delegate = std::make_unique<RecordingSessionDelegate>();
        // Has to follow the line above: the assignment destroyed the previous test's delegate,
        // which the manager had been given.
        session()->setManager(m_delegate.get());
    }
    void cleanupCase() override { m_delegate.reset(); }

private Q_SLOTS:
    void countdown_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("beats");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<bool>("alert");

        QTest::newRow("300 after one beat") << qint64(300) << 1 << qint64(299) << false;
        // From 10 the first beat leaves 9 and raises the alert, and the countdown stops there; the
        // other four beats take nothing off, so 9 remains rather than 5.
        QTest::newRow("10: the alert on the next beat, then no beat") << qint64(10) << 5 << qint64(9) << true;
        // The other side of the limit: at 10 seconds left there is no alert yet.
        QTest::newRow("11 after one beat") << qint64(11) << 1 << qint64(10) << false;
    }
    void countdown()
    {
        QFETCH(qint64, start);
        QFETCH(int, beats);
        QFETCH(qint64, left);
        QFETCH(bool, alert);
        QVERIFY(logIn());
        // Runs the countdown down to the row's start. With 300 left after the login and a start of
        // 11, that is 289 beats. A start of 10 is the lowest that can be reached without the
        // alert.
        m_app->clock()->beat(int(running()->secondsLeft() - start));

        m_app->clock()->beat(beats);

        QCOMPARE(running()->secondsLeft(), left);
        QCOMPARE(bool(ExpiryDriver::alert()), alert);
        // With the alert up the session no longer counts as running, although running() still
        // returns it and its seconds can be read.
        QCOMPARE(session()->isSessionRunning(), !alert);
    }

    void callsEveryMinuteKeepTheSessionPastItsFirstLifetime()
    {
        QVERIFY(logIn());
        // Seven rounds of 60 beats make 420 seconds. The test proves its point while that is more
        // than defaultLifetime and while one lifetime outlasts a round without the alert.
        for (int minute = 1; minute <= 7; ++minute) {
            const qint64 before = running()->secondsLeft();
            QVERIFY(before >= SandboxSessions::defaultLifetime - 1);
            m_app->clock()->beat(60);
            QCOMPARE(running()->secondsLeft(), before - 60);
            bool done = false;
            running()->accounts().populate([&done](bool, const Error &) { done = true; });
            QVERIFY(AppFixture::waitFor([&] { return done; }));
            // The bank's session slid with the call, and so did the countdown.
            QVERIFY(running()->secondsLeft() >= SandboxSessions::defaultLifetime - 1);
        }
        QVERIFY(session()->isSessionRunning());
        QVERIFY(!ExpiryDriver::alert());
    }

    void anIdleSessionStillEnds()
    {
        QVERIFY(logIn());
        // Leaves 9 seconds, the first value at which the alert shows: with 300 left this is 291
        // beats.
        m_app->clock()->beat(int(running()->secondsLeft()) - 9);
        QVERIFY(ExpiryDriver::alert());
        QVERIFY(!session()->isSessionRunning());
        tapExpiryOk();
        // The alert alone ends the countdown; the session object goes when the customer taps OK.
        QVERIFY(!running());
    }

    void aReplyWithAnotherTokenLeavesTheCountdown()
    {
        QVERIFY(logIn());
        m_app->clock()->beat(int(running()->secondsLeft() - 120));
        // Five seconds would be low enough for the alert if the report were taken. Neither a
        // foreign token nor an empty one may change the countdown.
        running()->sessionTimeReported(QStringLiteral("an ended session's token"), 5);
        running()->sessionTimeReported(QString(), 5);
        QCOMPARE(running()->secondsLeft(), qint64(120));
        QVERIFY(!ExpiryDriver::alert());
        // With the session's own token the reported time replaces the countdown, upwards as well:
        // 120 becomes 250.
        running()->sessionTimeReported(running()->token(), 250);
        QCOMPARE(running()->secondsLeft(), qint64(250));
    }

    void beatsWithoutSessionShowNothing()
    {
        QVERIFY(logIn());
        session()->endSession();
        m_app->clock()->beat(SandboxSessions::defaultLifetime);
        QVERIFY(!ExpiryDriver::alert());
        QVERIFY(!running());
    }

    void secondAssociationRestartsTheOneTimer()
    {
        QVERIFY(logIn());
        // Brought down to 50 so that a restarted countdown can be told from one that merely went
        // on.
        m_app->clock()->beat(int(running()->secondsLeft() - 50));
        const int starts = m_app->clock()->starts;
        QVERIFY(associate().isNull());
        // An association is reported to the delegate as a login, so the count goes from 1 to 2.
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsOk == 2; }));

        // Exactly one more start: the association reuses the clock once and does not add a second
        // countdown beside the first.
        QCOMPARE(m_app->clock()->starts, starts + 1);
        QVERIFY(session()->isSessionRunning());
        QCOMPARE(running()->secondsLeft(), running()->record()->remainingSecondsForSessionExpire);
        QVERIFY(running()->secondsLeft() > 50);
        m_app->clock()->beat();
        // The beat took a second off secondsLeft, and the record's figure must have dropped with
        // it, since the two are kept in step.
        QCOMPARE(running()->secondsLeft(), running()->record()->remainingSecondsForSessionExpire);
    }

    void logoutStopsTheCountdownAtOnce()
    {
        QVERIFY(logIn());
        // Holds the bank's answer back so that the beats below fall between the logout call and
        // its completion.
        m_app->server().setFault("DELETE", QStringLiteral("authentication"), {.delayMs = 300});
        session()->logoutUser();

        QVERIFY(!session()->isSessionRunning());
        // Beats arrive in one go, without waiting for the reply. A countdown still running would
        // pass its limit here and raise the alert over a logout the customer asked for.
        m_app->clock()->beat(400);
        QVERIFY(!ExpiryDriver::alert());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->logouts == 1; }));
        QVERIFY(!ExpiryDriver::alert());
        QVERIFY(!running());
    }

    void expiryOkRemovesTheLoaderAndDismisses()
    {
        QVERIFY(logIn());
        auto *screen = new GenericViewController(AppFixture::calls());
        m_app->window()->rootViewController()->presentViewController(screen, false);
        screen->showLoader();
        QVERIFY(View::viewWithTag(m_app->window(), GenericViewController::loaderTag));

        // More beats than the alert needs: it shows at 9 seconds left, and the remaining ones find
        // the countdown stopped.
        m_app->clock()->beat(int(running()->secondsLeft()));
        tapExpiryOk();

        // The loader is searched for by its tag in the whole window, so one left on a screen that
        // was dismissed but kept would be found as well.
        QVERIFY(!View::viewWithTag(m_app->window(), GenericViewController::loaderTag));
        QVERIFY(!m_app->window()->rootViewController()->presentedViewController());
        QVERIFY(!ExpiryDriver::alert());
    }

    // The bank ends the session and says why (the password changed on another channel, a newer login): the customer
    // reads the bank's words; the app's own only where the bank's reply has none.
    void theBankEndsTheSessionInItsOwnWords_data()
    {
        QTest::addColumn<QByteArray>("reply"); // the bank's refusal; empty: the password changed in another session
        QTest::addColumn<QString>("told");
        QTest::newRow("the password changed elsewhere")
            << QByteArray()
            << QStringLiteral("A sua sessão terminou porque a palavra-passe foi alterada. Entre de novo "
                              "com a nova palavra-passe.");
        QTest::newRow("a newer login, in the bank's words")
            << QByteArray(R"({"code":"session_replaced","message":"Entrou noutro dispositivo."})")
            << QStringLiteral("Entrou noutro dispositivo.");
        // These two replies carry no message, so the app's own text is expected, and the code in
        // the reply decides which: session_replaced has a text of its own, this other code gets
        // the general expiry text.
        QTest::newRow("ended without words")
            << QByteArray(R"({"code":"invalid_token_for_channel"})") << NVLocalized("Session.Expired.Msg");
        QTest::newRow("a newer login without words")
            << QByteArray(R"({"code":"session_replaced"})") << NVLocalized("Session.Replaced.Msg");
    }
    void theBankEndsTheSessionInItsOwnWords()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, told);
        QVERIFY(logIn());
        if (reply.isEmpty()) {
            // No canned reply in this case: a second session of the same customer is opened at the
            // bank and ends the others, as a password change there would. The app's session is
            // then refused by the sandbox itself.
            const SandboxSession other = m_app->sandbox().bank().openSession(maria);
            m_app->sandbox().bank().sessions().endOthersOnPasswordChange(other.token);
        } else {
            m_app->server().setFault("POST", QStringLiteral("authentication/validate"),
                                     {.status = 401, .contentType = QByteArray("application/json"), .body = reply});
        }
        auto *screen = new GenericViewController(AppFixture::calls());
        m_app->window()->rootViewController()->presentViewController(screen, false);
        // The app does not notice the ending by itself; it learns of it from the reply to a call,
        // so one has to be made.
        screen->call(std::make_shared<ValidateSessionService>(), {});
        // Comparing with a list of one text also checks that the customer is told once and not a
        // second time.
        QCOMPARE(LoginDriver::sessionEndTold(*m_app), QStringList{told});
        tapExpiryOk();
        QVERIFY(!running());
    }

    // Ending a session drops it with everything it held (record, token, seconds, customer, menu, accounts, what
    // screens loaded); the remembered device stays.
    void endingDropsTheSession_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("logout") << QStringLiteral("logout");
        QTest::newRow("expiry") << QStringLiteral("expiry");
    }
    void endingDropsTheSession()
    {
        QFETCH(QString, ending);
        QVERIFY(logIn(true));
        bool loaded = false;
        running()->accounts().populate([&](bool, const Error &error) { loaded = error.isNull(); });
        QVERIFY(AppFixture::waitFor([&] { return loaded; }));
        // A QPointer turns null when its object is destroyed, so the check below proves that the
        // session was deleted and not just let go by the manager.
        const QPointer<Session> ended = running();
        const QString deviceToken = TokenManager::token();
        QVERIFY(!deviceToken.isEmpty());

        if (ending == u"logout") {
            session()->logoutUser();
        } else {
            m_app->clock()->beat(int(running()->secondsLeft()));
            tapExpiryOk();
        }

        QVERIFY(!ended);
        QVERIFY(!running());
        QVERIFY(!session()->isSessionRunning());
        QCOMPARE(TokenManager::token(), deviceToken);
    }

    void loginsFillTheSession_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("user name") << QStringLiteral("user");
        QTest::newRow("quick login") << QStringLiteral("pin");
        QTest::newRow("association") << QStringLiteral("association");
    }
    void loginsFillTheSession()
    {
        QFETCH(QString, operation);
        if (operation == u"pin") {
            // The first login leaves the remembered device that the PIN login needs. Ending the
            // session then makes sure that what is checked below was filled by the PIN login.
            QVERIFY(logIn(true));
            session()->endSession();
            QVERIFY(quickLogIn());
        } else if (operation == u"association") {
            QVERIFY(logIn());
            QVERIFY(associate().isNull());
            QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsOk == 2; }));
        } else {
            QVERIFY(logIn());
        }

        QCOMPARE(m_delegate->loginsFailed, 0);
        QVERIFY(running()->customer());
        QCOMPARE(running()->customer()->username, maria);
        QCOMPARE(running()->account()->accountId, QStringLiteral("A1001"));
        QVERIFY(!running()->token().isEmpty());
        QCOMPARE(running()->unreadMessages(), qint64(2));
        QCOMPARE(running()->unreadAlerts(), qint64(1));
        QVERIFY(session()->isSessionRunning());
    }

    void quickLoginSendsTheDigitsJoined()
    {
        QVERIFY(logIn(true));
        session()->endSession();
        QVERIFY(quickLogIn());
        const SandboxRequest sent = m_app->sandbox().last(QStringLiteral("authentication/rememberMeLogin"));
        QCOMPARE(sent.field(QStringLiteral("password")), mariaPin);
    }

    void failedAssociationChangesNothing()
    {
        QVERIFY(logIn());
        const auto customer = running()->customer();
        const auto record = running()->record();
        // Changed at the bank since the login: the typed password no longer binds the device.
        m_app->sandbox().bank().customer(maria)->password = QStringLiteral("Norvik2025");
        // The operation is accepted here; the bank's refusal comes later, through the delegate.
        QVERIFY(associate().isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsFailed == 1; }));

        // The customer and the record must be the same objects as before the attempt, not equal
        // ones put in their place.
        QCOMPARE(running()->customer(), customer);
        QCOMPARE(running()->record(), record);
        QVERIFY(session()->isSessionRunning());
        QVERIFY(TokenManager::token().isEmpty());
    }

    // The password typed at the login goes with the association, and only with the first one that succeeds.
    void theTypedPasswordGoesWithTheAssociation()
    {
        QVERIFY(logIn());
        QVERIFY(associate().isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsOk == 2; }));
        QCOMPARE(lastAssociation().json.value(u"username").toString(), maria);
        QCOMPARE(lastAssociation().json.value(u"password").toString(), mariaPassword);

        // The first success used the typed password up. This association is still accepted and
        // sent, but without the password it fails at the bank.
        QVERIFY(associate().isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsFailed == 1; }));
        QVERIFY(!lastAssociation().json.contains(u"password"));
    }

    // Where the typed password goes although no association came: a later session has none to send.
    void thePasswordGoesWithoutAnAssociation_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("the app entered") << QStringLiteral("entered");
        QTest::newRow("the session ended") << QStringLiteral("ended");
        QTest::newRow("a later login refused") << QStringLiteral("refused");
    }
    void thePasswordGoesWithoutAnAssociation()
    {
        QFETCH(QString, ending);
        QVERIFY(logIn(true));
        if (ending == u"entered") {
            session()->forgetPassword();
        } else {
            session()->endSession();
            if (ending == u"refused") {
                // A refused login must not leave its wrong password behind either, or the
                // association below would send that one.
                QVERIFY(session()->performLoginWithUser(maria, QStringLiteral("Errada1"), false, nullptr).isNull());
                QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsFailed == 1; }));
            }
            // A PIN login brings a session in which no password was typed, so one sent with the
            // association could only be left over from before.
            QVERIFY(quickLogIn());
        }
        // Read at this point because the "refused" row already has one failure: there the count
        // goes from 1 to 2, in the other rows from 0 to 1.
        const int failed = m_delegate->loginsFailed;
        QVERIFY(associate().isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsFailed == failed + 1; }));
        QVERIFY(!lastAssociation().json.contains(u"password"));
    }

    void successfulAssociationStoresTokenAndName()
    {
        QVERIFY(logIn());
        // The login was made without rememberMe, so the token found afterwards can only come from
        // the association.
        QVERIFY(TokenManager::token().isEmpty());
        QVERIFY(associate().isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsOk == 2; }));

        QVERIFY(!TokenManager::token().isEmpty());
        QCOMPARE(TokenManager::getName(), QStringLiteral("Maria João Santos"));
    }

    void pictureReachesTheDeviceOnlyForTheRememberedCustomer_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    void pictureReachesTheDeviceOnlyForTheRememberedCustomer()
    {
        QFETCH(bool, remembered);
        // A photo left by an earlier row or test would make the file check at the end pass or fail
        // for the wrong reason.
        TokenManager::deleteUserPhoto();
        QVERIFY(logIn(remembered));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);

        running()->keepProfilePicture(picture);
        // Lets background work finish before the disk is looked at. The "not remembered" row needs
        // this too: a photo written late would otherwise go unseen.
        QThreadPool::globalInstance()->waitForDone();

        // The session's record takes the picture in both rows; the file on the device is what
        // depends on the customer being remembered.
        QCOMPARE(running()->record()->profilePic, picture);
        QCOMPARE(running()->isRememberedCustomer(), remembered);
        QCOMPARE(QFile::exists(TokenManager::userPhotoPath()), remembered);
    }

    void loginReplyWithoutDataFails()
    {
        m_app->server().setFault(
            "POST", QStringLiteral("authentication"),
            {.contentType = QByteArray("application/json"), .body = QByteArray(R"({"code":"ok"})")});
        QVERIFY(session()->performLoginWithUser(maria, mariaPassword, false, nullptr).isNull());
        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsFailed == 1; }));
        // A reply whose code says ok but which has no data counts as a failure, with an error of
        // its own and a text that can be shown.
        QVERIFY(ErrorCodes::emptyReply.matches(m_delegate->lastError));
        QVERIFY(!m_delegate->lastError.localizedDescription().isEmpty());
        QVERIFY(!running());
        QVERIFY(!session()->isSessionRunning());
    }

    void secondLoginWhileOneRunsIsRefused()
    {
        QVERIFY(session()->performLoginWithUser(maria, mariaPassword, false, nullptr).isNull());
        // No event loop has run since the first call, so that login is still under way and this
        // one is refused on the spot.
        const Error refused = session()->performLoginWithUser(maria, mariaPassword, false, nullptr);
        QVERIFY(ErrorCodes::sessionOperationRunning.matches(refused));
        // The rule covers the operations together: a running login blocks an association as well.
        QVERIFY(ErrorCodes::sessionOperationRunning.matches(associate()));

        QVERIFY(AppFixture::waitFor([&] { return m_delegate->loginsOk == 1; }));
        QVERIFY(m_app->waitUntilQuiet());
        // A refusal shows in the return value alone. The delegate hears of the one login that ran,
        // and the bank gets one request.
        QCOMPARE(m_delegate->calls(), 1);
        QCOMPARE(m_app->requestsTo(QStringLiteral("authentication")), 1);
    }
};

NORVIK_TEST_MAIN(TestNVSessionManager)
} // namespace TestNVSessionManagerScope
#include "TestNVSessionManager.moc"
