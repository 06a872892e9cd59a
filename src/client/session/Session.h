#pragma once

#include "client/core/SessionFields.h"
#include "client/session/AccountsCache.h"
#include "client/session/RemotePictures.h"
#include "client/session/SessionMenu.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class BankAccountWrapper;
class BankBranchWrapper;
class BankCheckTypeWrapper;
class BaseWrapper;
class CustomerWrapper;
class QImage;
class SessionCalls;
class SessionClock;
class SessionWrapper;

// One login's session, from its reply to its end: the login's record and its token, the seconds left and their
// countdown (once a second, on the clock the app installed), the customer's data, and what the session loaded for
// the screens (the side menu, the accounts, the pictures by URL, the dashboard, the branches, the cheque types). The
// entry (SessionCalls) makes it at the login and drops it at the end: a reply to a call sent in a dropped session
// reaches nothing of it. Below 1 second the countdown stops and the session is no longer valid; the app hears every
// change of the seconds while the countdown beats (its own end comes earlier).
class Session : public QObject, public SessionFields
{
    Q_OBJECT

public:
    using SecondsHandler = std::function<void(qint64 seconds)>;

    // The record starts the countdown on the clock; calls of the session's own loads run through the entry.
    Session(std::shared_ptr<SessionWrapper> record, std::shared_ptr<SessionClock> clock, SessionCalls &calls,
            SecondsHandler secondsHandler);
    ~Session() override;

    const std::shared_ptr<SessionWrapper> &record() const { return m_record; }
    // A reply that renews the session (a device association's): its record, with a new token and seconds, takes
    // the place of the login's, and the countdown starts again; what the session loaded stays.
    void renew(std::shared_ptr<SessionWrapper> record);
    // The session token that calls send.
    QString token() const;

    qint64 secondsLeft() const { return m_secondsLeft; }
    bool isValid() const { return m_valid; }
    // Whether the countdown beats.
    bool isRunning() const;
    // Stops the countdown; the seconds and the validity stay.
    void stopCountdown();
    // Sets the seconds left; while the countdown beats the handler hears them, and below 1 the countdown stops and
    // the session is no longer valid. A later positive value is stored but does not restart the countdown.
    void updateSessionTime(qint64 seconds);
    // A reply to a call sent with the token: counts only while this session runs and the token is its own.
    void sessionTimeReported(const QString &token, qint64 seconds) override;
    void setInDegradedMode(const QString &token, bool inDegradedMode) override;

    // Whether the customer may act for a company: a company's money moves wait for their signatures.
    bool mayActForCompany() const;
    const std::shared_ptr<CustomerWrapper> &customer() const;
    // The account of the login's reply.
    const std::shared_ptr<BankAccountWrapper> &account() const;
    qint64 unreadMessages() const;
    void setUnreadMessages(qint64 count);
    qint64 unreadAlerts() const;
    void setUnreadAlerts(qint64 count);
    // The customer's picture: kept with the session, and written to the device only for the customer remembered on
    // it, so that nobody else's photo outlives their session.
    void keepProfilePicture(const QImage &image);
    // Whether the customer is the one remembered on this device.
    bool isRememberedCustomer() const;

    SessionMenu &menu() { return m_menu; }
    const SessionMenu &menu() const { return m_menu; }
    AccountsCache &accounts() { return m_accounts; }
    const AccountsCache &accounts() const { return m_accounts; }
    RemotePictures &pictures() { return m_pictures; }
    // Kept for the screens that load them; the dashboard belongs to the access group the session acts for.
    const std::shared_ptr<BaseWrapper> &home() const { return m_home; }
    void setHome(std::shared_ptr<BaseWrapper> home) { m_home = std::move(home); }
    const QList<std::shared_ptr<BankBranchWrapper>> &branches() const { return m_branches; }
    void setBranches(QList<std::shared_ptr<BankBranchWrapper>> branches) { m_branches = std::move(branches); }
    const QList<std::shared_ptr<BankCheckTypeWrapper>> &checkTypes() const { return m_checkTypes; }
    void setCheckTypes(QList<std::shared_ptr<BankCheckTypeWrapper>> types) { m_checkTypes = std::move(types); }

    // The session now acts for another access group: what was loaded for the previous one goes, replies still on
    // their way for it change nothing, and the menu (with a new round of retries) and the accounts load again.
    void accessGroupChanged();
    // Which access group the session acts for is not known (a change whose answer was lost): the accounts and the
    // dashboard go, so that no reader takes them for the bank's; the menu stays.
    void accessGroupUnknown();

private:
    bool isOwnRunningToken(const QString &token) const;
    void beat();

    SessionCalls &m_calls;
    std::shared_ptr<SessionWrapper> m_record;
    std::shared_ptr<SessionClock> m_clock;
    SecondsHandler m_secondsHandler;
    qint64 m_secondsLeft = 0;
    bool m_valid = true;
    SessionMenu m_menu;
    AccountsCache m_accounts;
    RemotePictures m_pictures;
    std::shared_ptr<BaseWrapper> m_home;
    QList<std::shared_ptr<BankBranchWrapper>> m_branches;
    QList<std::shared_ptr<BankCheckTypeWrapper>> m_checkTypes;
};
