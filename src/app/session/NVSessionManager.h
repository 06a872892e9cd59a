#pragma once

#include "app/session/HeldPassword.h"
#include "app/session/UnknownOutcomes.h"
#include "platform/Error.h"
#include "platform/views/AlertView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class AccountGroupWrapper;
class BankAccountResponseWrapper;
class BankAccountTypeWrapper;
class BankAccountWrapper;
class BankBranchWrapper;
class BankCheckTypeWrapper;
class BaseWrapper;
class CustomerWrapper;
class Error;
class MenuWrapper;
class NVSessionManagerDelegate;
class RestService;
class SessionClock;
class SessionWrapper;
class ViewController;
class QImage;

// The app's own session: what screens read about the logged-in customer, the session operations (user-name
// login, quick login, device association, logout), the countdown that ends the session with an alert, the
// side menu and the account lists. One per process, on the main thread.
//
// Ending a session (endSession) clears everything held of the customer, the client session included, and
// starts a new generation: replies to requests of an earlier generation change nothing.
class NVSessionManager
{
public:
    using AccountsCompletion =
        std::function<void(const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &error)>;
    using AccountsFlagCompletion = std::function<void(bool done, const Error &error)>;

    // Below this many seconds a running session ends.
    static constexpr qint64 expiryThreshold = 10;

    static NVSessionManager *sharedManager();

    NVSessionManager();
    ~NVSessionManager();

    // Session operations. One runs at a time: while one runs, another is refused and its error returned;
    // a null error means it started.
    Error performLoginWithUser(const QString &user, const QString &password, bool rememberMe,
                               ViewController *executingVC);
    Error performLoginWithPin(const QStringList &digits, ViewController *executingVC);
    // With info's "pin" and the password typed at the user-name login; info is emptied when it ends, whatever
    // the outcome, and the password goes once the association succeeds.
    Error associateDevice();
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
    quint64 generation() const { return m_generation; }
    // Whether a reply to a request started in that generation may still change anything: not once the session
    // it was sent for has ended.
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    // Stores the session and, when there is one, restarts the countdown from its seconds and loads the menu.
    void setCurrentSession(const std::shared_ptr<SessionWrapper> &session);
    const std::shared_ptr<SessionWrapper> &currentSession() const { return m_currentSession; }
    // Whether a session runs: its countdown beats.
    bool isSessionRunning() const;

    // Whether a failed reply carries a code that ends the session: the bank no longer knows the token (-100001) or
    // a newer login ended it (-100006), or the device's password is no longer good (-100004, -100005).
    static bool endsSession(const Error &error);
    // Ends what the code ends, once: -100004 forgets the device and logs a running session out; -100005 forgets
    // the device and expires the session; -100001 expires a running session (one alert, the expiry's), and -100006
    // too, the alert saying that a newer login ended it. Any other code changes nothing.
    void endSessionForCode(qint64 code);

    // Sets the countdown; at 9 or less a running session stops and the expiry alert shows.
    void updateSessionTime(qint64 seconds);
    // A newer login of the customer ended the session at the bank: a running session stops as at expiry, its
    // alert saying why.
    void endReplacedSession();
    // One beat: one second less.
    void updateTime();
    // The seconds left that a reply to a call sent with that token carries: the bank's session slid with the
    // call, and so does the countdown of the session that runs with that token.
    void sessionTimeReported(const QString &token, qint64 seconds);
    qint64 remainingSecondsForSessionExpire() const { return m_remainingSeconds; }
    void setRemainingSecondsForSessionExpire(qint64 seconds) { m_remainingSeconds = seconds; }
    SessionClock *sessionClock() const { return m_clock.get(); }
    // Replaces the countdown's beat, stopping the old one.
    void setSessionClock(std::unique_ptr<SessionClock> clock);
    // The alert shown at expiry, while it shows.
    AlertView *expiryAlert() const { return m_expiryAlert; }
    // What hides the screens behind the expiry alert until its OK.
    QWidget *expiryCover() const { return m_expiryCover; }

    // The menu, with up to five immediate retries after failures in one round.
    void populateMenu();
    void update() { populateMenu(); }
    const QList<std::shared_ptr<MenuWrapper>> &menu() const { return m_menu; }
    int numberOfTries() const { return m_numberOfTries; }
    // A new round of menu retries (a group change starts one).
    void setNumberOfTries(int tries) { m_numberOfTries = tries; }
    // Whether a menu load, with its retries, is under way.
    bool isMenuLoading() const { return m_menuLoading; }
    // The session now acts for another access group: what was loaded for the previous one goes at once, so
    // that no reader sees it, replies still on their way for it change nothing, and the menu (with a new round
    // of retries) and the accounts load again.
    void accessGroupChanged();

    // Posted after each reply that replaced the accounts: screens that show a balance take the new records.
    static constexpr const char *accountsReloadedNotification = "NVSessionAccountsReloaded";
    // The accounts of a filter (null: all); each reply replaces accounts, accountTypes and bankAccountResponse.
    void populateAccountsWithFilter(const QString &filter, const AccountsCompletion &completion);
    // The request of the accounts of a filter (null: all), for a screen's call; takeAccounts takes its reply:
    // the lists replaced (as populateAccountsWithFilter's), or null and why.
    static std::shared_ptr<RestService> accountsRequest(const QString &filter);
    std::pair<std::shared_ptr<BankAccountResponseWrapper>, Error> takeAccounts(const QVariant &result);
    // All accounts; done is always true, and the error says whether the lists are fresh.
    void populateAccountsWithCompletion(const AccountsFlagCompletion &completion);
    const QList<std::shared_ptr<BankAccountWrapper>> &accounts() const { return m_accounts; }
    const QList<std::shared_ptr<BankAccountTypeWrapper>> &accountTypes() const { return m_accountTypes; }
    const std::shared_ptr<BankAccountResponseWrapper> &bankAccountResponse() const { return m_bankAccountResponse; }
    // A call with an unknown outcome may have moved money: the balances held are stale until a load of the
    // accounts answers. The handler reloads them at once; when that load fails, the next screen that shows a
    // balance calls reloadStaleAccounts as it appears.
    bool accountsStale() const { return m_accountsStale; }
    void reloadStaleAccounts();
    // The session's calls unsafe to repeat whose answer never came, for a confirmation of the same call to warn.
    const UnknownOutcomes &unknownOutcomes() const { return m_unknownOutcomes; }
    // The session's record of the same account (by identifier) when it holds one, else the given record.
    std::shared_ptr<BankAccountWrapper> latestRecord(const std::shared_ptr<BankAccountWrapper> &account) const;

    // The last account flagged default, else the login's account when listed, else the first listed; null for
    // an empty list.
    std::shared_ptr<BankAccountWrapper> defaultAccount() const;
    QList<std::shared_ptr<AccountGroupWrapper>> accessGroups() const;
    // The texts of the card-cancel reasons: lost, robbery, other.
    static QStringList cardCancelReasons();

    const std::shared_ptr<CustomerWrapper> &currentCustomer() const { return m_currentCustomer; }
    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    const QString &token() const { return m_token; }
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
    QVariantMap info;

    // The screen told of login and logout outcomes, held weakly.
    NVSessionManagerDelegate *manager() const;
    void setManager(NVSessionManagerDelegate *manager);

private:
    enum class Operation { UserLogin, QuickLogin, Association };

    Error begin();
    void runLogin(Operation operation, const std::shared_ptr<class SessionLoginService> &service,
                  ViewController *executingVC);
    void loginSucceeded(Operation operation, const std::shared_ptr<SessionWrapper> &session);
    void loginFailed(Operation operation, const Error &error);
    void fill(const std::shared_ptr<SessionWrapper> &session);
    // Stops the countdown and shows the expiry alert, saying text. The screens are covered at once, so no balance
    // stays readable behind the alert.
    void expire(const QString &text);
    // The expiry alert's OK: the loader goes, the session ends, the login screen shows again and the cover goes.
    void expiryConfirmed();
    void closeSessionAlerts();
    // The container goes, and so do the screens of the login stack that lived only for the ended session; a
    // remembered device's PIN screen stays.
    static void returnToLogin();
    // The menu, the accounts and the dashboard: what belongs to the access group the session acts for.
    void clearAccessGroupData();

    std::shared_ptr<SessionWrapper> m_currentSession;
    std::shared_ptr<CustomerWrapper> m_currentCustomer;
    std::shared_ptr<BankAccountWrapper> m_account;
    QString m_token;
    qint64 m_remainingSeconds = 0;
    std::unique_ptr<SessionClock> m_clock;
    qint64 m_unreadMessages = 0;
    qint64 m_unreadAlerts = 0;
    QList<std::shared_ptr<MenuWrapper>> m_menu;
    int m_numberOfTries = 0;
    bool m_menuLoading = false;
    QList<std::shared_ptr<BankAccountWrapper>> m_accounts;
    bool m_accountsStale = false;
    bool m_staleReloadRunning = false;
    UnknownOutcomes m_unknownOutcomes;
    QList<std::shared_ptr<BankAccountTypeWrapper>> m_accountTypes;
    std::shared_ptr<BankAccountResponseWrapper> m_bankAccountResponse;
    QPointer<QObject> m_manager;
    QPointer<AlertView> m_expiryAlert;
    QPointer<QWidget> m_expiryCover;
    quint64 m_generation = 0;
    bool m_operationRunning = false;
    // From a user-name login to the association it may lead to (first login, PIN definition); memory only.
    HeldPassword m_password;
};
