#pragma once

#include "app/session/AccountsCache.h"
#include "app/session/ExpiryAlert.h"
#include "app/session/HeldPassword.h"
#include "app/session/SessionMenu.h"
#include "platform/Error.h"
#include "platform/views/AlertView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class BankAccountWrapper;
class BankBranchWrapper;
class BankCheckTypeWrapper;
class BaseWrapper;
class CustomerWrapper;
class Error;
class NVSessionManagerDelegate;
class SessionWrapper;
class ViewController;
class QImage;

// The app's own session: the session operations (user-name login, quick login, device association, logout), the
// end of a running session with an alert (ExpiryAlert), and what screens read about the logged-in customer; it owns
// the side menu (SessionMenu) and the accounts (AccountsCache) loaded for the session. The record, its token, the
// seconds left and their countdown are the client session's (SessionManager), which this one follows. One per
// process, on the main thread.
//
// Ending a session (endSession) clears everything held of the customer, the client session included, and
// starts a new generation: replies to requests of an earlier generation change nothing.
class NVSessionManager
{
public:
    // Below this many seconds left a running session ends with the expiry alert.
    static constexpr qint64 expiryThreshold = 10;

    static NVSessionManager *sharedManager();

    NVSessionManager();
    ~NVSessionManager();

    // Session operations. One runs at a time: while one runs, another is refused and its error returned;
    // a null error means it started.
    Error performLoginWithUser(const QString &user, const QString &password, bool rememberMe,
                               ViewController *executingVC);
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

    // Ends the session: the countdown stops, every field below is cleared, the client session too, and the
    // ended session's alerts close. The remembered device stays.
    void endSession();

    // The client session's record.
    const std::shared_ptr<SessionWrapper> &currentSession() const;
    // Whether a session runs: the client session's countdown beats.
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

    // The side menu and the accounts, loaded for the access group the session acts for.
    SessionMenu &menu() { return m_menu; }
    AccountsCache &accounts() { return m_accounts; }
    // The session now acts for another access group: what was loaded for the previous one goes at once, so
    // that no reader sees it, replies still on their way for it change nothing, and the menu (with a new round
    // of retries) and the accounts load again.
    void accessGroupChanged();
    // Which access group the session acts for is not known (a change whose answer was lost): the accounts and the
    // dashboard loaded for the group shown go, so that no reader takes them for the bank's; the menu stays.
    void accessGroupUnknown();

    const std::shared_ptr<CustomerWrapper> &currentCustomer() const { return m_currentCustomer; }
    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    qint64 numberOfUnreadMessages() const { return m_unreadMessages; }
    // The counter and the session record's count together, so the home and the menu badges agree.
    void setNumberOfUnreadMessages(qint64 count);
    qint64 numberOfUnreadAlerts() const { return m_unreadAlerts; }
    // Likewise with the record's count of alerts.
    void setNumberOfUnreadAlerts(qint64 count);

    // The customer's picture: kept with the session, and written to the device only for the customer
    // remembered on it, so that nobody else's photo outlives their session.
    void keepProfilePicture(const QImage &image);
    // Whether the logged-in customer is the one remembered on this device.
    bool isRememberedCustomer() const;

    // Kept for the screens that load them.
    std::shared_ptr<BaseWrapper> home;
    QList<std::shared_ptr<BankBranchWrapper>> branches;
    QList<std::shared_ptr<BankCheckTypeWrapper>> checkTypes;

    // The screen told of login and logout outcomes, held weakly.
    NVSessionManagerDelegate *manager() const;
    void setManager(NVSessionManagerDelegate *manager);

private:
    enum class Operation { UserLogin, QuickLogin, Association };

    Error begin(Operation operation);
    void runLogin(Operation operation, const std::shared_ptr<class SessionLoginService> &service,
                  ViewController *executingVC);
    void loginSucceeded(Operation operation, const std::shared_ptr<SessionWrapper> &session);
    void loginFailed(Operation operation, const Error &error);
    void fill(const std::shared_ptr<SessionWrapper> &session);
    // Stops the countdown and shows the expiry alert, saying text; its OK ends the session and shows the login
    // screen again.
    void expire(const QString &text);
    // The container goes, and so do the screens of the login stack that lived only for the ended session; a
    // remembered device's PIN screen stays.
    static void returnToLogin();
    // The menu, the accounts and the dashboard: what belongs to the access group the session acts for.
    void clearAccessGroupData();

    std::shared_ptr<CustomerWrapper> m_currentCustomer;
    std::shared_ptr<BankAccountWrapper> m_account;
    qint64 m_unreadMessages = 0;
    qint64 m_unreadAlerts = 0;
    SessionMenu m_menu{*this};
    AccountsCache m_accounts{*this};
    QPointer<QObject> m_manager;
    ExpiryAlert m_expiry;
    // The login or association that runs.
    std::optional<Operation> m_operation;
    // From a user-name login to the association it may lead to (first login, PIN definition); memory only.
    HeldPassword m_password;
};
