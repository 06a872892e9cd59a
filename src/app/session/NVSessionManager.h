#pragma once

#include "app/session/ExpiryAlert.h"
#include "app/session/HeldPassword.h"
#include "platform/Error.h"
#include "platform/views/AlertView.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class Error;
class NVSessionManagerDelegate;
class Session;
class SessionCalls;
class SessionWrapper;
class ViewController;

// The app's side of the session: the session operations (user-name login, quick login, device association, logout)
// and the end of a running session with an alert (ExpiryAlert). What the session holds (its record, token,
// countdown, customer data, menu and accounts) is the running Session's, which the calls' entry makes at a login and
// drops at its end; nothing of it is copied here. One per process, on the main thread.
class NVSessionManager
{
public:
    // Below this many seconds left a running session ends with the expiry alert.
    static constexpr qint64 expiryThreshold = 10;

    static NVSessionManager *sharedManager();

    // Logs in and out through the calls' entry, which makes and drops the sessions.
    explicit NVSessionManager(SessionCalls &calls);
    ~NVSessionManager();

    // The entry the app's calls run through; the screens that log in and out are given it from here.
    SessionCalls &calls() const { return m_calls; }

    // Session operations. One runs at a time: while one runs, another is refused and its error returned;
    // a null error means it started.
    Error performLoginWithUser(const QString &user, const QString &password, bool rememberMe,
                               ViewController *executingVC);
    // Waits for the device token without holding the window; without one (the keychain could not be read) nothing
    // is sent and the login fails as noDeviceToken.
    Error performLoginWithPin(const QStringList &digits, ViewController *executingVC);
    // Binds the device to the PIN with the password typed at the user-name login; the PIN lives only in the
    // request, and the password goes once the association succeeds.
    Error associateDevice(const QString &pin);
    // The first login replaced the typed password: an association still to come sends the new one.
    void passwordChanged(const QString &newPassword);
    // The app is entered: no association follows, and the typed password goes.
    void forgetPassword() { m_password.forget(); }
    // Sends the logout and ends the session at once; the manager hears of the reply.
    void logoutUser();
    // logoutUser, then the login stack shows again as after an expiry.
    void logoutAndReturnToLogin();

    // Ends the session: the running Session goes with all it held, replies to its calls reach nothing, and the
    // ended session's alerts close. The remembered device stays.
    void endSession();

    // The running session; null before a login and after its end.
    Session *session() const;
    // Whether a session runs: its countdown beats.
    bool isSessionRunning() const;
    // The client session's seconds changed while it runs: at 9 or less it stops and the expiry alert shows.
    void secondsLeft(qint64 seconds);

    // Ends what the code ends, once (the calls' entry, SessionCalls, hands each session-ending code here once per
    // generation): -100004 forgets the device and logs a running session out; -100005 forgets the device and
    // ends a running session with the lock's alert (the bank's message, which says until when); -100001 expires a
    // running session (one alert, the expiry's), and -100006 too, the alert saying that a newer login ended it. A
    // user-name login's or an association's -100004 is its wrong password and ends nothing. True when the session's end
    // is what the customer hears: a session ran, or its expiry alert shows.
    bool endSessionForCode(qint64 code, const QString &message);

    // A newer login of the customer ended the session at the bank: a running session stops as at expiry, its
    // alert saying why, in the bank's text when it gave one.
    void endReplacedSession(const QString &bankText);

    // The screen told of login and logout outcomes, held weakly.
    NVSessionManagerDelegate *manager() const;
    void setManager(NVSessionManagerDelegate *manager);

private:
    enum class Operation { UserLogin, QuickLogin, Association };

    Error begin(Operation operation);
    // The device token known: the PIN login goes with it, or, without one, fails having sent nothing.
    void loginWithPin(const QString &pin, ViewController *executingVC);
    void runLogin(Operation operation, const std::shared_ptr<class SessionLoginService> &service,
                  ViewController *executingVC);
    void loginSucceeded(Operation operation, const std::shared_ptr<SessionWrapper> &session);
    void loginFailed(Operation operation, const Error &error);
    // Stops the countdown and shows the expiry alert, saying text; its OK ends the session and shows the login
    // screen again.
    void expire(const QString &text);
    // The container goes, and so do the screens of the login stack that lived only for the ended session; a
    // remembered device's PIN screen stays.
    static void returnToLogin();
    SessionCalls &m_calls;
    QPointer<QObject> m_manager;
    ExpiryAlert m_expiry;
    // The login or association that runs, and how many have begun (a PIN login waiting for the keychain is its own).
    std::optional<Operation> m_operation;
    quint64 m_operationsBegun = 0;
    // From a user-name login to the association it may lead to (first login, PIN definition); memory only.
    HeldPassword m_password;
};
