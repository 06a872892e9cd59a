#pragma once

#include "sandbox/SandboxLockout.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRouter.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

struct SandboxCustomer;
class SandboxSessions;

// Second-factor challenges of the stand-in bank. A route puts a challenge in place of its reply; a right
// answer to it runs the route's continuation on the original request and answers with that reply. Types:
// 1 a confirmation (answer ""), 2 an SMS code, 3 three cells of the matrix card, 4 answered by the app at
// once with "", 5 three positions of the authentication key. Cells and positions are answered as three
// values joined with ",". A challenge holds for the duration it states; expired ones are refused and dropped.
// A customer's wrong answers in a row count toward one limit, whichever of their sessions and challenges they
// answer, as wrong passwords do; at the limit the customer's challenges that ask for a code (types 2, 3 and 5) are
// locked for a while: no new one is issued and no answer is taken until then.
// A customer has at most SandboxLimits::maxWaitingChallenges challenges waiting: a new one replaces the oldest, which
// is then not found. A customer cannot withdraw a challenge he left unanswered, so refusing the next would hold him up
// until it expires; a few rather than one let a challenge opened on one device survive a login on another.
class SandboxChallenges
{
public:
    static constexpr int maxTries = SandboxLockout::maxTries;
    static constexpr qint64 defaultLockSeconds = SandboxLockout::defaultLockSeconds;

    // The sessions' clock says when a challenge expires.
    explicit SandboxChallenges(const SandboxSessions &clock) : m_clock(clock) {}
    SandboxChallenges(const SandboxChallenges &) = delete;
    SandboxChallenges &operator=(const SandboxChallenges &) = delete;

    // The reply that carries the challenge. sessionToken, when set, binds the answer to that session; without one
    // it is a login's challenge, whose lock refusals say that the login is what is locked. While the
    // customer's challenges are locked, a challenge that asks for a code is refused instead, as answers are; an SMS
    // challenge to a customer without a phone (SandboxCustomer::hasPhone) is refused with 400 "no_phone_number",
    // so that the operation that needs it does not run.
    SandboxResponse issue(int typeId, const SandboxCustomer &customer, const SandboxRequest &request,
                          SandboxHandler continuation, const QString &sessionToken = QString(),
                          SandboxEnvelopeOptions options = {});
    // POST "challenge": "challengeId" and "challengeResponse" in the body. A wrong answer gives 400
    // "wrong_challenge"; the last allowed one 403 "max_tries_wrong_challenge", which ends the challenge and
    // locks the customer's challenges: every answer until the lock ends, right or wrong, gets the same, with
    // the time it ends; an expired one 400 "expired_challenge".
    SandboxResponse answer(const SandboxRequest &request, SandboxSessions &sessions);
    // POST "challenge/reSend": "challengeId"; the SMS is sent again.
    SandboxResponse resend(const SandboxRequest &request, SandboxSessions &sessions);

    // What a right answer is (for tests and the demo); null for an unknown challenge.
    QString expectedAnswer(const QString &challengeId) const;
    // How long the limit locks a customer's challenges.
    void setLockSeconds(qint64 seconds) { m_lock.setLockSeconds(seconds); }
    // The customer's challenges waiting for an answer (for tests).
    int waiting(const QString &username) const;
    // Back to no challenges, no counts, no locks and the default lock.
    void clear();

private:
    struct Pending
    {
        QString expectedAnswer;
        int typeId = 0;
        QString username;
        QString sessionToken;
        QDateTime expires;
        SandboxRequest request; // its fields, without the raw body or uploads
        SandboxHandler continuation;
        quint64 order = 0; // of issue
    };

    // Runs the action for the request's challenge, within its session when it is bound to one.
    using Action = std::function<SandboxResponse(const QString &id, const SandboxEnvelopeOptions &options)>;
    SandboxResponse withChallenge(const SandboxRequest &request, SandboxSessions &sessions, const Action &action);
    void dropExpired();
    // The refusal while the customer's challenges are locked, to a login's challenge or an operation's; null once
    // the lock has ended.
    std::optional<SandboxResponse> lockRefusal(const QString &username, bool login,
                                               const SandboxEnvelopeOptions &options);
    // Drops the customer's oldest waiting challenges until one more fits.
    void makeRoom(const QString &username);

    const SandboxSessions &m_clock;
    QHash<QString, Pending> m_pending;
    SandboxLockout m_lock{m_clock}; // wrong answers in a row, by user name
    quint64 m_issued = 0;
};
