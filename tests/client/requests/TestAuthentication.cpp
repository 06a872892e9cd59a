/*
 * Sends the login, PIN, device association, migration, validation and logout requests to a sandbox
 * bank and checks the outcome, the request the server received and what the client kept. Most
 * tests go through fromScreen, which runs a request with the recording screen and hands a login's
 * result to SessionCalls; callThrough alone skips that second half, so no session begins. The kept
 * state lives in the shared SessionCalls object, read through running(), and in the static
 * TokenManager, which holds the device token and name. Order matters: a login has to come before
 * calls that need its token, and endSession before a quick login that should begin a session of
 * its own.
 */
#include "client/core/ServerCode.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "sandbox/SandboxBank.h"
#include "support/CallOutcome.h"
#include "support/ManualSessionClock.h"
#include "support/RecordingScreen.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/Quillon.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/ContactsWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/AssociateDeviceService.h"
#include "client/requests/authentication/DeleteRememberMeService.h"
#include "client/requests/authentication/DisassociateDeviceService.h"
#include "client/requests/authentication/LoginForMigrationService.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/LoginWithPINService.h"
#include "client/requests/authentication/LogoutService.h"
#include "client/requests/authentication/SessionLoginService.h"
#include "client/requests/authentication/ValidatePasswordSessionService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "platform/NotificationCenter.h"
#include "support/DemoCustomers.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTest>
#include <cmath>

namespace TestAuthenticationScope {

using namespace DemoCustomers;

// The session the last login began; null without one.
Session *running()
{
    // Looked up anew on each call, so a check made after endSession or another login sees the
    // present session and not an earlier one.
    return SessionCalls::shared()->session();
}

// Qt Test runs the private slots as tests; fromScreen and rememberedLogin sit in the plain private
// section, so they are helpers and are not run by themselves.
class TestAuthentication : public SandboxTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingScreen> m_screen;
    // Counts the reports of a session's end, not a state: an end reported twice would give 2,
    // which is what sessionExpiresOnceWhenTheServerSaysSo guards against.
    int m_expired = 0;

    // Runs the request the way the screens do: result only, with the executing screen; a login's session is
    // then taken, as the app's session does after a successful login.
    CallOutcome fromScreen(const std::shared_ptr<RestService> &service)
    {
        // The screen is lent as a raw pointer; m_screen owns it and must stay in place until the
        // call is over.
        const CallOutcome outcome = callThrough(service, m_screen.get());
        // The cast picks out the login requests; for others, such as ValidateSessionService, it
        // gives null and the session is left as it is. The result is handed over after a failed
        // login too, and wrongPasswordsMapToTheirClientCodes expects no session from that.
        if (const auto login = std::dynamic_pointer_cast<SessionLoginService>(service))
            SessionCalls::shared()->takeLogin(*login, outcome.result());
        return outcome;
    }

    // A remember-me login of Maria from a screen: the device token it stored.
    QString rememberedLogin()
    {
        // The device id as third argument is what asks to be remembered: with it the form carries
        // rememberMe and deviceId, without it just the user name and password.
        const auto outcome = fromScreen(std::make_shared<LoginService>(maria, mariaPassword, TokenManager::deviceId()));
        // A failed login gives a null string rather than whatever token was stored before, so
        // callers check for an empty value first.
        return outcome.successes() == 1 ? TokenManager::token() : QString();
    }

protected:
    // The comparison adds 1 for a report of 0 or less and nothing otherwise: reports of 2, 1 and 0
    // seconds leave m_expired at 1.
    void initCase() override
    {
        // The session's end as the app hears it: its seconds below 1.
        SessionCalls::shared()->installSecondsHandler([this](qint64 seconds) { m_expired += seconds < 1; });
    }
    void initTest() override
    {
        // A new screen for each test starts the error list empty, so a test can compare its size
        // with the number of its own failures.
        m_screen = std::make_unique<RecordingScreen>();
        m_expired = 0;
    }

    // The handler captured this object's address. Left installed, a later countdown report would
    // write to m_expired after the object is gone.
    void cleanupCase() override { SessionCalls::shared()->installSecondsHandler(nullptr); }

private Q_SLOTS:
    // The plain login, without a device id: the form carries the credentials alone, nothing is
    // remembered, and the session's token then travels with the next call.
    void loginThenAnAuthenticatedCallCarriesItsToken()
    {
        const auto login = fromScreen(std::make_shared<LoginService>(maria, mariaPassword));
        QCOMPARE(login.successes(), 1);
        const auto session = login.model<SessionWrapper>();
        QVERIFY(session);
        // Both sides are pointers, so this asks for the very record the caller received, not an
        // equal copy.
        QCOMPARE(running()->record(), session);
        QVERIFY(running()->isValid());
        QVERIFY(!session->token.isEmpty());
        QCOMPARE(session->customer->name, QStringLiteral("Maria João Santos"));
        QCOMPARE(session->remainingSecondsForSessionExpire, SandboxSessions::defaultLifetime);

        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // keys() gives the names in sorted order, whatever order they were sent in. Comparing the
        // full list also shows that rememberMe and deviceId are absent.
        QCOMPARE(sent.form.toJson().keys(), (QStringList{QStringLiteral("password"), QStringLiteral("username")}));
        QVERIFY(!sent.query.contains(QStringLiteral("token")));
        QVERIFY(TokenManager::token().isNull());

        // The request is built without arguments, so the token found in its query below has to
        // come from the running session.
        QCOMPARE(fromScreen(std::make_shared<ValidateSessionService>()).successes(), 1);
        QCOMPARE(m_sandbox->last(QStringLiteral("authentication/validate")).query.value(QStringLiteral("token")),
                 session->token);
    }

    // A user with two companies: the first is selected after the login, while the name and
    // initials are checked on the second.
    void companyUserActsForTwoGroups()
    {
        const auto session = fromScreen(std::make_shared<LoginService>(joao, joaoPassword)).model<SessionWrapper>();
        QVERIFY(session);
        QCOMPARE(session->companies.size(), 2);
        QCOMPARE(session->companies.at(1)->name, QStringLiteral("Pescas do Norte SA"));
        // "Pescas do Norte SA" gives "Pd": the first letters of its first two words with their
        // case kept, so the small "do" is not passed over.
        QCOMPARE(session->companies.at(1)->initials(), QStringLiteral("Pd"));
        QCOMPARE(session->selectedCompanyIndex, 0);
        QCOMPARE(session->contacts->email, QStringLiteral("empresas@norvik.co.mz"));
        // The balance is text and is compared character by character, with no grouping and no
        // detour through a floating-point number.
        QCOMPARE(session->account->balance, QStringLiteral("2450918.75"));
    }

    // Goes through callThrough, so takeLogin does not run. The reply is still turned into a model
    // with a device token, but neither a session nor a stored token comes of it.
    void loginWithoutTheScreenFormStoresNothing()
    {
        // A known value stored beforehand lets the last check tell "left alone" from "cleared" and
        // from "replaced by the new token".
        TokenManager::setToken(QStringLiteral("earlier-token"));
        const auto outcome =
            callThrough(std::make_shared<LoginService>(maria, mariaPassword, TokenManager::deviceId()));
        QVERIFY(outcome.model<SessionWrapper>());
        QVERIFY(!outcome.model<SessionWrapper>()->deviceToken.isEmpty());
        QVERIFY(!running());
        QCOMPARE(TokenManager::token(), QStringLiteral("earlier-token"));
    }

    void rememberMeLoginStoresTheDeviceAcrossARestart()
    {
        // Kept in a local pointer because the same store is set again further down; a new one
        // would hold no token and the restart could not be played.
        auto store = std::make_shared<MemorySecureStore>();
        TokenManager::setSecureStore(store);
        const QString token = rememberedLogin();
        QVERIFY(!token.isEmpty());
        QCOMPARE(TokenManager::getName(), QStringLiteral("Maria João Santos"));
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication"));
        QCOMPARE(sent.form.value(QStringLiteral("rememberMe")), QStringLiteral("true"));
        QCOMPARE(sent.form.value(QStringLiteral("deviceId")), TokenManager::deviceId());

        // A restart: the store is read afresh, then the quick login sends the token with the PIN.
        TokenManager::setSecureStore(store);
        QCOMPARE(TokenManager::token(), token);
        // Ends the first session so that the isValid check after the quick login can be met just
        // by the session that login begins.
        SessionCalls::shared()->endSession();

        // This form of the constructor takes the token and device id as a pair with the PIN, and
        // goes out as JSON to a path of its own instead of the form used for a password.
        auto quick = std::make_shared<LoginService>(
            LoginService::DeviceToken{TokenManager::token(), TokenManager::deviceId()}, mariaPin);
        QCOMPARE(fromScreen(quick).successes(), 1);
        QVERIFY(running()->isValid());
        const SandboxRequest quickSent = m_sandbox->last(QStringLiteral("authentication/rememberMeLogin"));
        QCOMPARE(quickSent.header("Content-Type"), QByteArray("application/json"));
        // The PIN travels under "password"; the exact list of names shows there is no separate
        // field for it.
        QCOMPARE(quickSent.json.keys(),
                 (QStringList{QStringLiteral("deviceId"), QStringLiteral("password"), QStringLiteral("token")}));
        QCOMPARE(quickSent.json.value(QStringLiteral("token")).toString(), token);
        QCOMPARE(TokenManager::token(), token); // the reply named no new token
    }

    // A login made without a device id must leave an earlier remembered token and its name in
    // place. Both are seeded, since a change to either would make the next quick login greet or
    // identify the wrong customer.
    void loginWithoutDeviceTokenLeavesTheRememberedOne()
    {
        TokenManager::setToken(QStringLiteral("earlier-token"));
        TokenManager::setName(QStringLiteral("Earlier Name"));
        QCOMPARE(fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        QCOMPARE(TokenManager::token(), QStringLiteral("earlier-token"));
        QCOMPARE(TokenManager::getName(), QStringLiteral("Earlier Name"));
    }

    void wrongPasswordsMapToTheirClientCodes()
    {
        // The bank counts the failures across the loop: attempts 1 and 2 are plain wrong
        // passwords, attempt 3 reaches the limit, and attempt 4 gets the same answer as the third.
        const QList<qint64> expected{ServerCode::InvalidPassword, ServerCode::InvalidPassword,
                                     ServerCode::MaxTriesInvalidPassword, ServerCode::MaxTriesInvalidPassword};
        for (qint64 code : expected) {
            const auto outcome = fromScreen(std::make_shared<LoginService>(maria, QStringLiteral("wrong")));
            QCOMPARE(outcome.failures(), 1);
            // The server's code is text; forText turns it into the client's number, which is what
            // the list above holds.
            QCOMPARE(ServerCode::forText(outcome.serverCode()), code);
        }
        // One error shown for each of the four failures. It is counted before the fifth login
        // below, whose failure goes to the same screen.
        QCOMPARE(m_screen->errors.size(), 4);
        QVERIFY(!running());
        // Blocked: the right password no longer helps.
        const auto blocked = fromScreen(std::make_shared<LoginService>(maria, mariaPassword));
        QCOMPARE(blocked.serverCode(), QStringLiteral("max_tries_invalid_password"));
    }

    // Two clocks are at work: the sandbox's session clock drives the client's countdown, and the
    // bank keeps the server's idea of time. They are moved separately to let them disagree.
    void sessionExpiresOnceWhenTheServerSaysSo()
    {
        QCOMPARE(fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        // Three beats take three seconds off the client's countdown: a lifetime of 300 would now
        // read 297.
        m_sandbox->clock()->beat(3);
        QCOMPARE(running()->secondsLeft(), SandboxSessions::defaultLifetime - 3);

        // Idle for the whole lifetime: the next call finds the session gone.
        m_sandbox->bank().sessions().advanceClock(SandboxSessions::defaultLifetime);
        // Just the bank's clock was moved, so the client still counts lifetime - 3 seconds. The
        // end can therefore only be learned from this reply.
        const auto expired = fromScreen(std::make_shared<ValidateSessionService>());
        QCOMPARE(expired.serverCode(), QStringLiteral("expired_token"));
        // The server's "expired_token" becomes the client's InvalidToken. The cast is there
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(ServerCode::forText(expired.serverCode()), qint64(ServerCode::InvalidToken));
        QCOMPARE(m_expired, 1);
        // An ended session is still held: running() is not null here, just no longer valid, and
        // its countdown has stopped.
        QVERIFY(!running()->isValid());
        QVERIFY(!m_sandbox->clock()->isRunning());

        // A later reply with seconds left (a login not kept as the session) is no reply of the ended session: it
        // changes nothing and does not restart the countdown.
        QCOMPARE(callThrough(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        QCOMPARE(running()->secondsLeft(), 0);
        QVERIFY(!m_sandbox->clock()->isRunning());
        QVERIFY(!running()->isValid());
        QCOMPARE(m_expired, 1);
    }

    // Covers the whole life of an association: two requests prepared, the second sent, the same
    // one refused when repeated, and finally a PIN login with the device token it brought.
    void associationSendsAFreshNonceAndRemembersTheDevice()
    {
        QCOMPARE(fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        // Takes a new nonce on each call, so every request made here differs from the one before
        // in that value alone.
        const auto associate = [] {
            return std::make_shared<AssociateDeviceService>(maria, mariaPassword, QStringLiteral("112233"),
                                                            TokenManager::vendorIdentifier(), TokenManager::newNonce());
        };
        auto first = associate();
        auto second = associate();
        const QVariant firstNonce = first->bodyParameters().value(QStringLiteral("nonce"));
        const QVariant secondNonce = second->bodyParameters().value(QStringLiteral("nonce"));
        QVERIFY(firstNonce != secondNonce);
        // newNonce records its value in the settings, so making the second request replaced the
        // first one's nonce there, before either was sent.
        QCOMPARE(QSettings().value(TokenManager::nonceKey), secondNonce);
        QVERIFY(second->rememberMe());

        // The second request is the one sent, as its nonce is the one on record; the first serves
        // just for the comparison above.
        QCOMPARE(fromScreen(second).successes(), 1);
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication/associateDevice"));
        QVERIFY(sent.json.value(QStringLiteral("nonce")).isDouble());
        QCOMPARE(sent.json.value(QStringLiteral("deviceIdentifier")).toString(), TokenManager::vendorIdentifier());
        // Associating happens inside the session, so the session's token goes along in the query.
        // The PIN login below runs after endSession and must carry none.
        QVERIFY(!sent.query.value(QStringLiteral("token")).isEmpty());
        const QString deviceToken = TokenManager::token();
        QVERIFY(!deviceToken.isEmpty());
        // Only the device step stores the name: the session alone clears it.
        QCOMPARE(TokenManager::getName(), QStringLiteral("Maria João Santos"));

        // The same nonce again is refused.
        QCOMPARE(fromScreen(second).serverCode(), QStringLiteral("invalid_nonce"));

        // The PIN of the association logs in on this device.
        SessionCalls::shared()->endSession();
        // No nonce is passed in: the request supplies its own, which the checks below look at.
        auto pinLogin = std::make_shared<LoginWithPINService>(QStringLiteral("112233"), TokenManager::token(),
                                                              TokenManager::vendorIdentifier());
        QCOMPARE(fromScreen(pinLogin).successes(), 1);
        const SandboxRequest pinSent = m_sandbox->last(QStringLiteral("authentication/loginWithPIN"));
        QCOMPARE(pinSent.json.value(QStringLiteral("deviceToken")).toString(), deviceToken);
        QCOMPARE(pinSent.json.value(QStringLiteral("pin")).toString(), QStringLiteral("112233"));
        QCOMPARE(pinSent.json.value(QStringLiteral("deviceIdentifier")).toString(), TokenManager::vendorIdentifier());
        const QJsonValue nonce = pinSent.json.value(QStringLiteral("nonce"));
        QVERIFY(nonce.isDouble()); // a JSON number, not text
        // Equal to its own floor means a whole number: 7 passes, 7.5 does not.
        QCOMPARE(nonce.toDouble(), std::floor(nonce.toDouble()));
        // The upper bound is 2^32 - 1, so the value fits an unsigned 32-bit integer; a JSON double
        // holds every such integer exactly.
        QVERIFY(nonce.toDouble() >= 0 && nonce.toDouble() <= 4294967295.0);
        QVERIFY(!pinSent.query.contains(QStringLiteral("token")));
        QVERIFY(running()->isValid());
    }

    // Three wrong PINs use up the device token; after that the bank no longer knows it.
    void wrongPinsForgetTheDevice()
    {
        // Kept as a local copy, so all four attempts send the same token whatever happens to the
        // stored one in between.
        const QString token = rememberedLogin();
        QVERIFY(!token.isEmpty());
        QStringList codes;
        for (int i = 0; i < 4; ++i) {
            const auto outcome = fromScreen(std::make_shared<LoginService>(
                LoginService::DeviceToken{token, TokenManager::deviceId()}, QStringLiteral("000000")));
            codes.append(outcome.serverCode());
        }
        // Attempts 1 and 2 name the PIN, attempt 3 says the limit is reached, and attempt 4
        // already finds the token invalid.
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("invalid_pin"), QStringLiteral("invalid_pin"),
                              QStringLiteral("remember_me_token_max_tries_reached"),
                              QStringLiteral("invalid_remember_me_token")}));
        // The text for the reached limit maps to the same client code as an invalid token, so the
        // client sees one case: this device is no longer remembered.
        QCOMPARE(ServerCode::forText(codes.at(2)), qint64(ServerCode::InvalidRememberMeToken));
    }

    void logoutIsADeleteWithTheTokenInTheUrl()
    {
        const auto session = fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).model<SessionWrapper>();
        QVERIFY(session);
        // Sent without going through SessionCalls' own ending of a session, so the client still
        // holds its session and can try the dead token below.
        QCOMPARE(callThrough(std::make_shared<LogoutService>(session->token)).successes(), 1);
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication"));
        // Login and logout share the path "authentication"; the method is what shows that this is
        // the later request.
        QCOMPARE(sent.method, QByteArray("DELETE"));
        QCOMPARE(sent.query.value(QStringLiteral("token")), session->token);
        QVERIFY(sent.body.isEmpty());
        // The token was withdrawn, not timed out, so the answer differs from the "expired_token"
        // of an idle session.
        QCOMPARE(fromScreen(std::make_shared<ValidateSessionService>()).serverCode(),
                 QStringLiteral("invalid_token_for_channel"));
    }

    void forgettingTheDeviceSendsTheStoredToken()
    {
        const QString token = rememberedLogin();
        // The request takes the token when it is made, so forgetting the device before sending
        // does not lose it. Made after forgetDevice, it would have nothing to send.
        auto forget = std::make_shared<DeleteRememberMeService>(TokenManager::token());
        TokenManager::forgetDevice(); // the screen deletes it right after making the request
        QCOMPARE(callThrough(forget).successes(), 1);
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication/invalidateRememberMeLogin"));
        QCOMPARE(sent.form.value(QStringLiteral("token")), token);
        // The token to be forgotten goes in the form, and the session's own token is not added to
        // the address even though a session is running.
        QVERIFY(!sent.query.contains(QStringLiteral("token")));
        // Uses the right PIN with the old token, so the refusal shows that the bank itself dropped
        // the device.
        const auto quick = fromScreen(
            std::make_shared<LoginService>(LoginService::DeviceToken{token, TokenManager::deviceId()}, mariaPin));
        QCOMPARE(quick.serverCode(), QStringLiteral("invalid_remember_me_token"));
    }

    // Unlike invalidating the remember-me login, this sends JSON with the device token as
    // "deviceToken", and the session's token goes in the query.
    void disassociationSendsTheStoredTokenAsJson()
    {
        const QString token = rememberedLogin();
        QCOMPARE(callThrough(std::make_shared<DisassociateDeviceService>(TokenManager::token())).successes(), 1);
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("authentication/disassociateDevice"));
        QCOMPARE(sent.json.value(QStringLiteral("deviceToken")).toString(), token);
        QVERIFY(!sent.query.value(QStringLiteral("token")).isEmpty());
        // The correct PIN is given, which leaves the withdrawn token as the cause of the refusal.
        const auto quick = fromScreen(
            std::make_shared<LoginService>(LoginService::DeviceToken{token, TokenManager::deviceId()}, mariaPin));
        QCOMPARE(quick.serverCode(), QStringLiteral("invalid_remember_me_token"));
    }

    void passwordCheckWithinTheSession()
    {
        QCOMPARE(fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        QCOMPARE(fromScreen(std::make_shared<ValidatePasswordSessionService>(mariaPassword)).successes(), 1);
        const auto wrong = fromScreen(std::make_shared<ValidatePasswordSessionService>(QStringLiteral("nope")));
        QCOMPARE(ServerCode::forText(wrong.serverCode()), qint64(ServerCode::InvalidPassword));
        // The journal's latest entry is the wrong attempt, so "nope" is expected and not the
        // password that was accepted before it.
        QCOMPARE(m_sandbox->last(QStringLiteral("authentication/validatePassword"))
                     .json.value(QStringLiteral("password"))
                     .toString(),
                 QStringLiteral("nope"));
    }

    // The migration login begins a session like any other but is given no device id, and no device
    // token is left behind.
    void migrationLoginNeverRemembersTheDevice()
    {
        auto migration = std::make_shared<LoginForMigrationService>(joao, joaoPassword);
        QCOMPARE(fromScreen(migration).successes(), 1);
        QVERIFY(running()->isValid());
        QVERIFY(TokenManager::token().isNull());
        const SandboxRequest sent = m_sandbox->last(QStringLiteral("migration/login"));
        QCOMPARE(sent.json.value(QStringLiteral("username")).toString(), joao);
    }

    void migrationLoginSkipsTheDeviceStepWhenTheReplyNamesADevice()
    {
        // The session keeps the device token it is given, but only the device step would store the name.
        SandboxFault reply;
        reply.contentType = "application/json";
        reply.body = QJsonDocument(QJsonObject{{"code", "ok"},
                                               {"message", ""},
                                               {"errorLevel", "INFO"},
                                               {"data",
                                                QJsonObject{{"session", QJsonObject{{"token", "s-1"}}},
                                                            {"rememberMeToken", "device-from-migration"},
                                                            {"customer", QJsonObject{{"name", "João Machava"}}}}}})
                         .toJson();
        m_sandbox->server().setFault("POST", QStringLiteral("migration/login"), reply);
        // Seeded so that a null name at the end shows it was cleared, not merely never set.
        TokenManager::setName(QStringLiteral("Earlier Name"));
        const auto migration = fromScreen(std::make_shared<LoginForMigrationService>(joao, joaoPassword));
        QCOMPARE(migration.successes(), 1);
        QCOMPARE(migration.model<SessionWrapper>()->deviceToken, QStringLiteral("device-from-migration"));
        // The token and the name part ways here: the session stores "device-from-migration" and
        // clears "Earlier Name", and "João Machava" is not written because the device step did not
        // run.
        QCOMPARE(TokenManager::token(), QStringLiteral("device-from-migration"));
        QVERIFY(TokenManager::getName().isNull());
    }

    void emptyDeviceTokenFromAPinLoginForgetsTheName()
    {
        SandboxFault reply;
        reply.contentType = "application/json";
        reply.body = QJsonDocument(QJsonObject{{"code", "ok"},
                                               {"data",
                                                QJsonObject{{"session", QJsonObject{{"token", "s-2"}}},
                                                            {"rememberMeToken", ""},
                                                            {"customer", QJsonObject{{"name", "Maria"}}}}}})
                         .toJson();
        m_sandbox->server().setFault("POST", QStringLiteral("authentication/loginWithPIN"), reply);
        // Both values are set first, so finding them null at the end can only be the work of this
        // login.
        TokenManager::setToken(QStringLiteral("earlier-token"));
        TokenManager::setName(QStringLiteral("Earlier Name"));
        QCOMPARE(fromScreen(std::make_shared<LoginWithPINService>(QStringLiteral("112233"), TokenManager::token(),
                                                                  TokenManager::vendorIdentifier()))
                     .successes(),
                 1);
        QVERIFY(TokenManager::token().isNull());
        QVERIFY(TokenManager::getName().isNull());
    }

    // The notice marks a change of mode, not each reply that mentions it.
    void degradedModeIsAnnouncedFromTheServer()
    {
        int degraded = 0;
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(&observer, SessionWrapper::inDegradedModeNotification,
                                                         [&](const NotificationCenter::Notification &) { ++degraded; });
        // This login comes before the mode is switched on and must not count as an announcement.
        QCOMPARE(fromScreen(std::make_shared<LoginService>(maria, mariaPassword)).successes(), 1);
        m_sandbox->bank().sessions().setDegradedMode(true);
        // The first validation brings the change and raises the count to 1; the second repeats the
        // same state and must leave it there.
        QCOMPARE(fromScreen(std::make_shared<ValidateSessionService>()).successes(), 1);
        QCOMPARE(fromScreen(std::make_shared<ValidateSessionService>()).successes(), 1);
        QCOMPARE(degraded, 1);
        // The record came with the login but carries the mode learned from a later validation, so
        // replies update the running session's record.
        QVERIFY(running()->record()->isInDegradedMode());
    }
};

NORVIK_TEST_MAIN(TestAuthentication)
} // namespace TestAuthenticationScope
#include "TestAuthentication.moc"
