#pragma once

#include "sandbox/SandboxChallenges.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxSessions.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// A device that a customer asked the bank to remember: what its remember-me token stands for.
struct SandboxDevice
{
    QString username;
    QString deviceId; // lowercase hex SHA-256 of the vendor identifier
    QString pin;      // the PIN of quick logins on this device
    int failedPins = 0;
};

// The state of the stand-in bank that its route groups share: the demo customers, sessions, challenges and
// remembered devices. Tests reach it to switch login challenges on, move the clock or read a challenge's
// answer.
class SandboxBank
{
public:
    static constexpr int maxPasswordTries = 3;

    explicit SandboxBank(QString dataDirectory);

    // Back to the demo data as read from its files: no sessions, devices or challenges, the clock at now.
    void reset();

    // Null for an unknown user name.
    SandboxCustomer *customer(const QString &username);
    // 0 lets the customer's logins through without a challenge.
    void setLoginChallenge(const QString &username, int typeId);
    // Failed password attempts in a row, per user name.
    int &failedPasswords(const QString &username) { return m_failedPasswords[username]; }

    SandboxSessions &sessions() { return m_sessions; }
    SandboxChallenges &challenges() { return m_challenges; }
    // By remember-me token.
    QHash<QString, SandboxDevice> &devices() { return m_devices; }
    // Association nonces already used, which may not come again.
    QSet<QString> &usedNonces() { return m_usedNonces; }

private:
    QString m_dataDirectory;
    QList<SandboxCustomer> m_customers;
    QHash<QString, int> m_failedPasswords;
    SandboxSessions m_sessions;
    SandboxChallenges m_challenges;
    QHash<QString, SandboxDevice> m_devices;
    QSet<QString> m_usedNonces;
};
