#pragma once

#include "client/core/BaseWrapper.h"

#include <QImage>

class AccountGroupWrapper;
class BankAccountWrapper;
class ContactsWrapper;
class CustomerWrapper;

// The session record of a login reply: the session token and its clock, the customer, the companies the
// customer may act for, the bank's contacts and the unread counters.
class SessionWrapper : public BaseWrapper
{
public:
    // Posted when the server first reports degraded mode.
    static inline const QString inDegradedModeNotification = QStringLiteral("inDegradedModeNotification");

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    bool isInDegradedMode() const { return m_inDegradedMode; }
    // Posts inDegradedModeNotification when the flag turns on.
    void setInDegradedMode(bool inDegradedMode);

    QString adURL;
    std::shared_ptr<BankAccountWrapper> account;
    std::shared_ptr<ContactsWrapper> contacts;
    std::shared_ptr<CustomerWrapper> customer;
    QDateTime creationDate;
    QDateTime expiryDate;
    QDateTime lastActiveDate;
    QDateTime suspensionDate;
    qint64 remainingSecondsForSessionExpire = 0;
    bool expires = false;
    QString token; // the session token that authenticated calls send as "token"
    QString username;
    bool activeTransactions = false;
    qint64 unreadMessages = 0;
    qint64 unreadAlerts = 0;
    QString profilePicUrl;
    QString deviceToken; // the remember-me device token; null unless the login asked to remember the device or
                         // was a PIN login with it
    QList<std::shared_ptr<AccountGroupWrapper>> companies;
    qint64 selectedCompanyIndex = 0; // the first company flagged selected; 0 when none is

    // Not in the reply: the app sets these.
    QImage profilePic;
    QList<std::shared_ptr<BankAccountWrapper>> accounts;
    QString name;

private:
    template <class Object>
    void read(const Object &object);

    bool m_inDegradedMode = false;
};
