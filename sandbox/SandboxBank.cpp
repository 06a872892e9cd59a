/*
 * Holds the bank's whole state in memory and runs each debit through one path. debit() checks the
 * operation and either runs it or first issues a challenge; runDebit() checks again, then posts
 * it, hands it on as scheduled, or queues it for a company's signatures. A queued operation leaves
 * through executePending() or removePending(), and m_onExecution keeps its callbacks until then.
 * Sessions carry only a username and a group id, so groups and accounts are looked up afresh on
 * each use. reset() returns everything to the demo data.
 */
#include "sandbox/SandboxBank.h"

#include "sandbox/SandboxLimits.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>

#include <algorithm>

SandboxBank::SandboxBank(QString dataDirectory, int secretRounds)
    : m_dataDirectory(std::move(dataDirectory)),
      m_secretRounds(secretRounds)
{
    // Needs the directory and the rounds, which the initializers above have set.
    reset();
}

void SandboxBank::reset()
{
    // The demo data as its files give it, read and computed once for the files as they are and the rounds of its
    // passwords (tests reset the bank before each test, and the reading takes most of a short test's time): a reset
    // copies it.
    struct Demo
    {
        // The types follow the bank's own members, so a changed member type needs no edit here. A
        // new member filled from the demo data must be added to this struct, to the reading and to
        // the copying below.
        decltype(m_customers) customers;
        decltype(m_ledger) ledger;
        decltype(m_cards) cards;
        decltype(m_transfers) transfers;
        decltype(m_deposits) deposits;
        decltype(m_profiles) profiles;
        decltype(m_messages) messages;
        decltype(m_signers) signers;
    };
    // Shared by all banks of the process, so a second bank with the same files and rounds finds
    // the data already read.
    static QHash<QString, Demo> read;
    // The key is the rounds, the directory and each file's path, size and time of change. Editing
    // a file gives another key, and so a fresh reading.
    QString files = QStringLiteral("%1 %2").arg(m_secretRounds).arg(m_dataDirectory);
    for (QDirIterator it(m_dataDirectory, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file = it.nextFileInfo();
        files += QStringLiteral("\n%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    auto demo = read.find(files);
    if (demo == read.end()) {
        Demo made;
        made.customers = SandboxDemoData::customers(m_dataDirectory, m_secretRounds);
        made.ledger = SandboxDemoData::ledger(m_dataDirectory);
        made.cards = SandboxCards(m_dataDirectory);
        made.transfers = SandboxTransfers::read(m_dataDirectory);
        // The deposits are read against the ledger, which must therefore be made first.
        made.deposits = SandboxDeposits::read(m_dataDirectory, made.ledger);
        made.profiles = SandboxProfiles(m_dataDirectory);
        made.messages = SandboxMessages(m_dataDirectory);
        made.signers = SandboxSigners(m_dataDirectory);
        demo = read.insert(files, std::move(made));
    }
    m_customers = demo->customers;
    m_ledger = demo->ledger;
    m_cards = demo->cards;
    m_transfers = demo->transfers;
    m_deposits = demo->deposits;
    m_profiles = demo->profiles;
    m_messages = demo->messages;
    m_signers = demo->signers;
    // What follows does not come from the files. Settings return to their defaults and the rest is
    // emptied, so no session, challenge, device or queued callback outlives the accounts it was
    // made for.
    m_debitChallengeThreshold = defaultDebitChallengeThreshold;
    m_countEveryWrongOldPassword = false;
    m_passwordLock.clear();
    m_onExecution.clear();
    m_sessions.clear();
    m_challenges.clear();
    m_devices.clear();
    m_usedNonces.clear();
}

// Returns a pointer into m_customers, or null for an unknown username. Do not keep it across
// reset(), which replaces the customers.
SandboxCustomer *SandboxBank::customer(const QString &username)
{
    for (SandboxCustomer &customer : m_customers) {
        if (customer.username == username)
            return &customer;
    }
    return nullptr;
}

void SandboxBank::setPasswordLockSeconds(qint64 seconds)
{
    m_passwordLock.setLockSeconds(seconds);
}

SandboxSecret SandboxBank::password(const QString &username)
{
    if (const SandboxCustomer *found = customer(username))
        return found->password;
    // An unknown username also gets a secret, made with the same rounds, so the caller needs no
    // separate case for it.
    return SandboxSecret::unmatchable(m_secretRounds);
}

void SandboxBank::forgetDevice(const QString &tokenKey)
{
    // The token is taken out first, so the search below sees only the device's other tokens. With
    // two tokens for one device, forgetting the first keeps its nonces and forgetting the second
    // drops them.
    const QString deviceId = m_devices.take(tokenKey).deviceId;
    const auto same = [&deviceId](const SandboxDevice &device) { return device.deviceId == deviceId; };
    if (std::none_of(m_devices.cbegin(), m_devices.cend(), same))
        m_usedNonces.remove(deviceId);
}

QString SandboxBank::deviceIdOf(const QString &vendorIdentifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(vendorIdentifier.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Returns false for a nonce still in the device's list. Nonces are listed per device, so two
// devices may use the same one.
bool SandboxBank::takeNonce(const QString &vendorIdentifier, qint64 nonce)
{
    QList<qint64> &used = m_usedNonces[deviceIdOf(vendorIdentifier)];
    if (used.contains(nonce))
        return false;
    // The list is in order of arrival, so the oldest goes first and the size stays within
    // maxNonces.
    if (used.size() >= SandboxLimits::maxNonces)
        used.removeFirst();
    used.append(nonce);
    return true;
}

qsizetype SandboxBank::usedNonces() const
{
    qsizetype count = 0;
    for (const QList<qint64> &used : m_usedNonces)
        count += used.size();
    return count;
}

void SandboxBank::setLoginChallenge(const QString &username, int typeId)
{
    if (SandboxCustomer *found = customer(username))
        found->loginChallengeType = typeId;
}

SandboxSession SandboxBank::openSession(const QString &username)
{
    const QList<SandboxAccessGroup *> groups = m_ledger.groupsOf(username);
    const auto isDefault = [](const SandboxAccessGroup *group) { return group->isDefault; };
    const auto found = std::find_if(groups.cbegin(), groups.cend(), isDefault);
    // The default group is preferred, then the first one; a customer without groups gets a session
    // with an empty group id.
    const QString groupId = found != groups.cend() ? (*found)->id : groups.isEmpty() ? QString() : groups.first()->id;
    return m_sessions.open(username, groupId);
}

SandboxAccessGroup *SandboxBank::accessGroup(const SandboxSession &session)
{
    return m_ledger.group(session.username, session.accessGroupId);
}

// Searches only the group the session acts for: an account in another group of the same customer
// gives null until the session switches.
SandboxAccount *SandboxBank::account(const SandboxSession &session, const QString &accountId)
{
    SandboxAccessGroup *group = accessGroup(session);
    return group ? SandboxLedger::account(*group, accountId) : nullptr;
}

bool SandboxBank::selectAccessGroup(const SandboxSession &session, const QString &groupId)
{
    if (!m_ledger.group(session.username, groupId))
        return false;
    // Changes the stored session, not the one passed in, which keeps its old group id.
    m_sessions.setAccessGroup(session.token, groupId);
    return true;
}

SandboxResponse SandboxBank::debit(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxDebit &debit, Executed executed)
{
    const SandboxEnvelopeOptions options = m_sessions.options(session);
    // Checked before any challenge, so the customer is not asked to confirm an operation that
    // would be refused anyway.
    if (auto refused = refuseDebit(session, debit, options))
        return *refused;
    // Keeps the token instead of the session, and its own copies of the debit and the callback,
    // because a challenge may run it long after this call has returned.
    auto run = [this, token = session.token, debit, executed = std::move(executed)](const SandboxRequest &) {
        return runDebit(token, debit, executed);
    };
    // An amount equal to the threshold runs at once; only a larger one is challenged.
    if (debit.amount > m_debitChallengeThreshold)
        return m_challenges.issue(2, *customer(session.username), request, std::move(run), session.token, options);
    return run(request);
}

std::optional<SandboxResponse> SandboxBank::refuseDebit(const SandboxSession &session, const SandboxDebit &debit,
                                                        const SandboxEnvelopeOptions &options)
{
    // A found account also proves that the session has a group, which the dereference of
    // accessGroup() below relies on.
    const SandboxAccount *source = account(session, debit.accountId);
    if (!source)
        return SandboxResponse::notFound(options);
    if (!(debit.amount > Decimal()))
        return SandboxResponse::invalidRequest(QStringLiteral("O montante tem de ser maior do que zero."), options);
    if (const QString refused = SandboxLedger::refusal(debit.move, *source, debit.destination); !refused.isEmpty())
        return SandboxResponse::invalidRequest(refused, options);
    // The caller's own check comes after the general ones, so it can count on an existing account
    // and an amount above zero.
    if (debit.refusal) {
        if (auto refused = debit.refusal(options))
            return refused;
    }
    // A company's operation only waits for signatures; the balance is checked when it runs.
    const SandboxAccessGroup &group = *accessGroup(session);
    // Spending the whole balance is allowed: 100.00 out of 100.00 passes. A scheduled debit skips
    // the check, as no money moves now.
    if (!group.isCompany() && !debit.scheduled && debit.amount > source->availableBalance)
        return SandboxResponse::businessError(400, QStringLiteral("insufficient_balance"),
                                              QStringLiteral("Saldo insuficiente para realizar esta operação."),
                                              options);
    if (group.pendingOperations.size() >= SandboxLimits::maxPendingOperations)
        return SandboxResponse::limitReached(
            QStringLiteral("Já há %1 operações à espera de assinaturas, o máximo. Assine ou rejeite alguma antes "
                           "de criar outra.")
                .arg(SandboxLimits::maxPendingOperations),
            options);
    // Operations are dated in UTC but the limit follows the bank's local day. In a zone one hour
    // ahead, one made at 23:30 UTC belongs to the next day.
    const QDate today = m_sessions.today();
    const auto madeToday = [&today](const SandboxOperation &operation) {
        return operation.date.toTimeZone(SandboxSessions::zone()).date() == today;
    };
    // Waiting operations count with the executed ones, so queueing does not get a company past the
    // daily limit.
    if (std::count_if(group.operations.cbegin(), group.operations.cend(), madeToday)
            + std::count_if(group.pendingOperations.cbegin(), group.pendingOperations.cend(), madeToday)
        >= SandboxLimits::maxOperationsPerDay)
        return SandboxResponse::limitReached(
            QStringLiteral("Atingiu o limite de %1 operações por dia. Volte a tentar amanhã.")
                .arg(SandboxLimits::maxOperationsPerDay),
            options);
    return std::nullopt;
}

SandboxResponse SandboxBank::runDebit(const QString &sessionToken, const SandboxDebit &debit, const Executed &executed)
{
    // The session may have ended, or changed group, while a challenge waited.
    const SandboxSession *session = m_sessions.find(sessionToken);
    if (!session)
        return SandboxResponse::failure(401, QStringLiteral("invalid_token_for_channel"),
                                        QStringLiteral("Sessão inválida."));
    const SandboxEnvelopeOptions options = m_sessions.options(*session);
    // The balance, the limits or the session's group may have changed since debit() checked them.
    // Passing again also guarantees the group and account dereferenced below.
    if (auto refused = refuseDebit(*session, debit, options))
        return *refused;

    SandboxAccessGroup &group = *accessGroup(*session);
    SandboxAccount &source = *account(*session, debit.accountId);
    const QDateTime now = m_sessions.now().toUTC();
    SandboxOperation operation{m_ledger.newId(QStringLiteral("O")),
                               source.id,
                               debit.operationTypeId,
                               debit.description,
                               debit.beneficiaryName,
                               debit.amount,
                               source.currency,
                               now,
                               debit.movementType};
    operation.scheduled = debit.scheduled;
    // No money moves yet for a company. The callbacks are stored under the operation's id, which
    // the reply returns, for executePending() to find.
    if (group.isCompany()) {
        group.pendingOperations.prepend(operation);
        m_onExecution.insert(operation.id, {debit.refusal, executed});
        return SandboxResponse::envelope(QStringLiteral("signed_operation_created"),
                                         SandboxSigners::waitingFor(m_signers.of(group.id), session->username),
                                         QJsonObject{{QStringLiteral("operationId"), operation.id}}, options);
    }
    // A scheduled operation is neither debited nor added to the group's history here; it is only
    // handed to the callback. For others the callback runs after posting and sees the reduced
    // balance.
    if (!operation.scheduled)
        post(group, source, operation);
    return executed(operation, options);
}

// Runs a queued operation and returns nothing on success, or the reply that refuses it. A refused
// operation stays in the queue with its callbacks, so it can be tried again.
std::optional<SandboxResponse> SandboxBank::executePending(const SandboxSession &session, const QString &operationId)
{
    const SandboxEnvelopeOptions options = m_sessions.options(session);
    SandboxAccessGroup *group = accessGroup(session);
    if (!group)
        return SandboxResponse::notFound(options);
    const auto found = std::find_if(group->pendingOperations.begin(), group->pendingOperations.end(),
                                    [&](const SandboxOperation &operation) { return operation.id == operationId; });
    // Null when either the operation or its account is not in the session's group; both give the
    // same 404.
    SandboxAccount *source = found != group->pendingOperations.end() ? account(session, found->accountId) : nullptr;
    if (!source)
        return SandboxResponse::notFound(options);
    // A copy, so it stays usable after the entry is removed below. An operation without an entry
    // gives empty callbacks, hence the tests before each call.
    const PendingDebit pending = m_onExecution.value(operationId);
    if (pending.refusal) {
        if (auto refused = pending.refusal(options))
            return refused;
    }
    // This is the balance check that refuseDebit() puts off for companies.
    if (!found->scheduled && found->amount > source->availableBalance)
        return SandboxResponse::businessError(400, QStringLiteral("insufficient_balance"),
                                              QStringLiteral("Saldo insuficiente para realizar esta operação."),
                                              options);
    // Copied before the erase, which invalidates the iterator. The new date makes the operation
    // count on the day it ran, not the day it was created.
    SandboxOperation operation = *found;
    operation.date = m_sessions.now().toUTC();
    group->pendingOperations.erase(found);
    if (!operation.scheduled)
        post(*group, *source, operation);
    m_onExecution.remove(operationId);
    if (pending.executed)
        pending.executed(operation, options);
    return std::nullopt;
}

// Drops the operations and their callbacks together. Callbacks are found by id alone, whatever the
// group, so the ids must be this group's own.
void SandboxBank::removePending(SandboxAccessGroup &group, const QStringList &ids)
{
    group.pendingOperations.removeIf([&ids](const SandboxOperation &operation) { return ids.contains(operation.id); });
    for (const QString &id : ids)
        m_onExecution.remove(id);
}

// Debits the account and records the operation, newest first, so that balance and history move
// together. It checks nothing itself: callers must have checked the balance and pass an account of
// this group.
void SandboxBank::post(SandboxAccessGroup &group, SandboxAccount &source, const SandboxOperation &operation)
{
    m_ledger.debit(source, operation.amount, operation.description, operation.movementType, operation.date);
    group.operations.prepend(operation);
}
