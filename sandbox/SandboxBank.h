#pragma once

#include "sandbox/SandboxCards.h"
#include "sandbox/SandboxChallenges.h"
#include "sandbox/SandboxDebit.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxDeposits.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxLockout.h"
#include "sandbox/SandboxMessages.h"
#include "sandbox/SandboxProfiles.h"
#include "sandbox/SandboxSessions.h"
#include "sandbox/SandboxSigners.h"
#include "sandbox/SandboxTransfers.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// A device that a customer asked the bank to remember: what its remember-me token stands for.
struct SandboxDevice
{
    QString username;
    QString deviceId;  // lowercase hex SHA-256 of the vendor identifier
    SandboxSecret pin; // the PIN of quick logins on this device
    int failedPins = 0;
};

// The state of the stand-in bank that its route groups share: the demo customers, their money (the ledger),
// sessions, challenges and remembered devices. Tests reach it to switch login challenges on, move the clock
// or read a challenge's answer.
class SandboxBank
{
public:
    // What a money-moving route answers once its debit has run (a private customer's).
    using Executed = std::function<SandboxResponse(const SandboxOperation &, const SandboxEnvelopeOptions &)>;

    static constexpr int maxPasswordTries = SandboxLockout::maxTries; // as many as wrong challenge answers
    // Debits above this amount are challenged by SMS first.
    static inline const Decimal defaultDebitChallengeThreshold = Decimal(50000);

    // secretRounds: the PBKDF2 rounds of the passwords and PINs it keeps (SandboxSecret). Tests of anything but a
    // digest's cost take few, so that their logins cost no more than their other calls.
    explicit SandboxBank(QString dataDirectory, int secretRounds = SandboxSecret::bankRounds);

    // Back to the demo data as read from its files: the ledger as shipped, no sessions, devices or challenges,
    // the clock at now, the default settings.
    void reset();

    SandboxLedger &ledger() { return m_ledger; }
    SandboxCards &cards() { return m_cards; }
    SandboxTransfers &transfers() { return m_transfers; }
    SandboxDeposits &deposits() { return m_deposits; }
    SandboxProfiles &profiles() { return m_profiles; }
    SandboxMessages &messages() { return m_messages; }
    const SandboxSigners &signers() const { return m_signers; }
    // A session acting for the customer's default access group.
    SandboxSession openSession(const QString &username);
    // The group the session acts for; null when it is gone.
    SandboxAccessGroup *accessGroup(const SandboxSession &session);
    // The account within the session's access group; null for an unknown one or another group's.
    SandboxAccount *account(const SandboxSession &session, const QString &accountId);
    // Makes the session act for another of the customer's groups; false (and nothing changed) for a group
    // that is not theirs.
    bool selectAccessGroup(const SandboxSession &session, const QString &groupId);

    // The one path of every money-moving call. For a private customer it lowers the account's balances, puts
    // a movement at the head of its list, records the operation and answers with executed; for a company's
    // group it records a pending operation, leaves the balances and answers code "signed_operation_created",
    // saying whose signatures it waits for (SandboxSigners::waitingFor); executed then runs when the last
    // signature runs the operation.
    // Above the challenge threshold an SMS challenge comes first and the debit runs after its right answer.
    // An account outside the session's group answers 404 "not_found", an amount not above zero or a move that
    // the ledger's rules refuse (SandboxLedger::refusal) 400 "invalid_request", a broken rule of the call's own its
    // refusal (SandboxDebit::refusal), more than the available balance 400 "insufficient_balance", and an operation
    // beyond the group's pending or daily limits 400 "limit_reached", changing nothing. A scheduled debit passes the
    // same checks but the balance's, and runs without moving money: executed records the order.
    SandboxResponse debit(const SandboxRequest &request, const SandboxSession &session, const SandboxDebit &debit,
                          Executed executed);
    void setDebitChallengeThreshold(const Decimal &amount) { m_debitChallengeThreshold = amount; }
    const Decimal &debitChallengeThreshold() const { return m_debitChallengeThreshold; }
    // Runs a pending operation of the session's group whose signatures are complete, as a private customer's
    // debit runs: the balances, the movement, the operation at the head of the history (and out of the pending
    // list), and what the call that created it does once executed. Null when it ran; otherwise the refusal, and
    // nothing changed: 404 "not_found" for an operation or account not of the group, the debit's own refusal
    // (SandboxDebit::refusal), 400 "insufficient_balance" for more than the available balance.
    std::optional<SandboxResponse> executePending(const SandboxSession &session, const QString &operationId);
    // Deletes the group's pending operations of ids, and what each would have run once signed.
    void removePending(SandboxAccessGroup &group, const QStringList &ids);
    // What pending operations would run once signed, one entry each: for tests that look for leaks.
    qsizetype pendingDebits() const { return m_onExecution.size(); }

    // Null for an unknown user name.
    SandboxCustomer *customer(const QString &username);
    const QList<SandboxCustomer> &customers() const { return m_customers; }
    // 0 lets the customer's logins through without a challenge.
    void setLoginChallenge(const QString &username, int typeId);
    // Wrong passwords in a row and the lock they lead to, of the user name. Names of no customer count and lock
    // as customers' do, in the same table, so that the answers tell nothing of who is one; it keeps the names of
    // the tries SandboxLimits::checkedTriesPerSecond come to in a lock's time.
    SandboxLockout &passwordLock(const QString &) { return m_passwordLock; }
    // How long the wrong passwords lock a user name.
    void setPasswordLockSeconds(qint64 seconds);
    // The customer's password; for a name of no customer, one that nothing matches, checked at the same cost.
    SandboxSecret password(const QString &username);
    // A stricter bank's way with a password change sent again after it was made (its reply lost): the old
    // password it carries is wrong by then and counts toward the lock, as every wrong old password does. Off,
    // the same change sent again in the same session is answered as made.
    void setCountEveryWrongOldPassword(bool strict) { m_countEveryWrongOldPassword = strict; }
    bool countsEveryWrongOldPassword() const { return m_countEveryWrongOldPassword; }
    // What a password or PIN given to the bank is digested with.
    int secretRounds() const { return m_secretRounds; }

    SandboxSessions &sessions() { return m_sessions; }
    SandboxChallenges &challenges() { return m_challenges; }
    // By the key of their remember-me token (SandboxSecret::tokenKey).
    QHash<QString, SandboxDevice> &devices() { return m_devices; }
    // Forgets the device of the token key, and its nonces once no other remembered device is that device.
    void forgetDevice(const QString &tokenKey);
    // The identifier that a device is remembered by: the lowercase hex SHA-256 of its vendor identifier.
    static QString deviceIdOf(const QString &vendorIdentifier);
    // Whether the device's nonce is new, which it then no longer is. A device's last SandboxLimits::maxNonces are kept:
    // the routes check a nonce only for a device of a customer, so that what a client makes up is never kept.
    bool takeNonce(const QString &vendorIdentifier, qint64 nonce);
    // The nonces kept, of every device: for tests that look for leaks.
    qsizetype usedNonces() const;

private:
    // Null when the debit may run; otherwise the refusal.
    std::optional<SandboxResponse> refuseDebit(const SandboxSession &session, const SandboxDebit &debit,
                                               const SandboxEnvelopeOptions &options);
    SandboxResponse runDebit(const QString &sessionToken, const SandboxDebit &debit, const Executed &executed);
    // Takes the money from the account (SandboxLedger::debit) and puts the operation at the head of the group's
    // history.
    void post(SandboxAccessGroup &group, SandboxAccount &source, const SandboxOperation &operation);

    QString m_dataDirectory;
    int m_secretRounds;
    SandboxLedger m_ledger;
    SandboxCards m_cards;
    SandboxTransfers m_transfers;
    SandboxDeposits m_deposits;
    SandboxProfiles m_profiles;
    SandboxMessages m_messages;
    SandboxSigners m_signers;
    Decimal m_debitChallengeThreshold = defaultDebitChallengeThreshold;
    bool m_countEveryWrongOldPassword = false;
    QList<SandboxCustomer> m_customers;
    SandboxSessions m_sessions;
    SandboxLockout m_passwordLock{m_sessions, SandboxLimits::checkedTriesPerSecond};
    SandboxChallenges m_challenges{m_sessions};
    QHash<QString, SandboxDevice> m_devices;
    QHash<QString, QList<qint64>> m_usedNonces; // by SandboxDevice::deviceId, oldest first
    // What the last signature of a pending operation checks and runs.
    struct PendingDebit
    {
        decltype(SandboxDebit::refusal) refusal;
        Executed executed;
    };
    QHash<QString, PendingDebit> m_onExecution; // by pending operation
};
