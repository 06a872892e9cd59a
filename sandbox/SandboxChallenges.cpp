/*
 * Issues second-factor challenges and, when one is answered rightly, runs the operation it was
 * holding back. issue() stores the expected answer, the trimmed request and the continuation in
 * m_pending and sends the client only the id and the question; answer() finds the entry again
 * through withChallenge(), compares, and calls the continuation. An empty session token marks a
 * login's challenge and a set one ties the answer to that session, a distinction both the checks
 * and the lock's wording rest on. Wrong answers are counted in m_lock by user name, apart from the
 * entries, so the count outlives the challenge it came from.
 */
#include "sandbox/SandboxChallenges.h"

#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxSessions.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>

namespace {

struct Question
{
    QString text;
    QString answer;
};

// Three different positions out of count, in random order.
QList<int> threePositions(int count)
{
    QList<int> positions;
    // Draws again on a repeat, so it ends only once three different positions are found: count
    // must be at least 3.
    while (positions.size() < 3) {
        const int position = QRandomGenerator::global()->bounded(count);
        if (!positions.contains(position))
            positions.append(position);
    }
    return positions;
}

// Cells such as "C5": column A to H, row 1 to 8.
Question matrixQuestion(const QStringList &card)
{
    QStringList cells;
    QStringList values;
    // A position numbers the 64 cells row by row: 34 is row 4, column 2, shown as "C5" and read
    // from the third character of the card's fifth string. Texts and values are appended together,
    // since the answer is compared as one string and must keep the order of the question.
    for (int position : threePositions(64)) {
        const int row = position / 8;
        const int column = position % 8;
        cells.append(QChar(u'A' + column) + QString::number(row + 1));
        values.append(card.value(row).mid(column, 1));
    }
    return {cells.join(u','), values.join(u',')};
}

// Positions counted from 1.
Question authKeyQuestion(const QString &key)
{
    QStringList positions;
    QStringList values;
    // With the key "ABCDEF" and the positions 4, 0 and 2, the question is "5,1,3" and the answer
    // "E,A,C".
    for (int position : threePositions(int(key.size()))) {
        positions.append(QString::number(position + 1));
        values.append(key.mid(position, 1));
    }
    return {positions.join(u','), values.join(u',')};
}

// A confirmation has nothing to guess: the lock leaves it alone.
bool challengeAsksForCode(int typeId)
{
    // Any type other than these two counts as asking for a code, in step with issue(), whose
    // default case makes an authentication key question of it.
    return typeId != 1 && typeId != 4;
}

// Says what is locked and from when it can be tried again: the login, for a login's challenge, or the operations.
SandboxResponse lockedChallengesReply(bool login, const QString &when, const SandboxEnvelopeOptions &options)
{
    const QString locked = login ? QStringLiteral("A entrada pede um código de confirmação, e os códigos estão "
                                                  "bloqueados")
                                 : QStringLiteral("As operações que pedem código de confirmação estão bloqueadas");
    return SandboxResponse::failure(
        403, QStringLiteral("max_tries_wrong_challenge"),
        QStringLiteral("Excedeu o número de tentativas. %1; pode tentar de novo a partir das %2.").arg(locked, when),
        options);
}

} // namespace

SandboxResponse SandboxChallenges::issue(int typeId, const SandboxCustomer &customer, const SandboxRequest &request,
                                         SandboxHandler continuation, const QString &sessionToken,
                                         SandboxEnvelopeOptions options)
{
    // Both refusals come before anything is stored or dropped, so a refused challenge costs the
    // customer none of those already waiting.
    if (typeId == 2 && !customer.hasPhone())
        return SandboxResponse::businessError(
            400, QStringLiteral("no_phone_number"),
            QStringLiteral("Não tem um telemóvel registado para receber o código. Contacte o banco."), options);
    if (challengeAsksForCode(typeId)) {
        if (auto locked = lockRefusal(customer.username, sessionToken.isEmpty(), options))
            return *locked;
    }
    QString type;
    QString message;
    // Its answer stays empty for types 1 and 4, which is why an empty reply satisfies them.
    Question question;
    int duration = 300;
    switch (typeId) {
    case 1:
        type = QStringLiteral("CONFIRMATION");
        message = QStringLiteral("Confirme a operação.");
        break;
    case 2:
        type = QStringLiteral("SMS");
        message = QStringLiteral("Enviámos um código por SMS para o seu telemóvel.");
        // A customer who has no demo code (one whose phone the bank registered since) gets a fresh one, as an
        // SMS would bring: an empty code would take an empty answer.
        question.answer = customer.smsCode.isEmpty()
            ? QString::number(QRandomGenerator::global()->bounded(100000, 1000000))
            : customer.smsCode;
        duration = 120;
        break;
    case 3:
        type = QStringLiteral("MATRIX");
        message = QStringLiteral("Introduza as posições pedidas do seu cartão matriz.");
        question = matrixQuestion(customer.matrixCard);
        break;
    case 4:
        type = QStringLiteral("IMPLICIT");
        break;
    default:
        type = QStringLiteral("AUTH_KEY");
        message = QStringLiteral("Introduza as posições pedidas da sua chave de autenticação.");
        question = authKeyQuestion(customer.authKey);
        break;
    }

    // Expired entries go first: waiting() counts them too, and makeRoom() could otherwise drop a
    // live challenge while a dead one held a place.
    dropExpired();
    makeRoom(customer.username);
    SandboxRequest kept = request;
    // The continuation gets this copy, so one that needs the raw body or the uploads has to hold
    // them itself.
    kept.body.clear();
    kept.parts.clear();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_pending.insert(id,
                     Pending{question.answer, typeId, customer.username, sessionToken, m_clock.now().addSecs(duration),
                             std::move(kept), std::move(continuation), ++m_issued});
    options.challenge = QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("typeId"), typeId},
        {QStringLiteral("type"), type},
        {QStringLiteral("message"), message},
        {QStringLiteral("question"), question.text},
        {QStringLiteral("duration"), duration},
    };
    return SandboxResponse::envelope(QStringLiteral("challenge_required"), message, QJsonValue(), options);
}

SandboxResponse SandboxChallenges::withChallenge(const SandboxRequest &request, SandboxSessions &sessions,
                                                 const Action &action)
{
    const QString id = request.field(QStringLiteral("challengeId"));
    // The moment of expiry already counts as expired: an SMS challenge issued at 10:00:00 is
    // refused from 10:02:00. The entry goes with this reply, so asking again gives
    // "challenge_not_found", as it does when a later issue() has already swept it away.
    if (const auto it = m_pending.constFind(id); it != m_pending.cend() && it->expires <= m_clock.now()) {
        m_pending.erase(it);
        return SandboxResponse::failure(400, QStringLiteral("expired_challenge"),
                                        QStringLiteral("O desafio expirou. Peça um novo."));
    }
    const auto it = m_pending.constFind(id);
    if (it == m_pending.cend())
        return SandboxResponse::failure(404, QStringLiteral("challenge_not_found"),
                                        QStringLiteral("Desafio não encontrado."));
    if (it->sessionToken.isEmpty())
        return action(id, {});
    const QString sessionToken = it->sessionToken;
    return sessions.authenticated(request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
        // Another session's challenge gets the same reply as an unknown one, so the reply does not
        // tell that it exists.
        if (session.token != sessionToken)
            return SandboxResponse::failure(404, QStringLiteral("challenge_not_found"),
                                            QStringLiteral("Desafio não encontrado."), options);
        return action(id, options);
    });
}

SandboxResponse SandboxChallenges::answer(const SandboxRequest &request, SandboxSessions &sessions)
{
    return withChallenge(request, sessions, [&](const QString &id, const SandboxEnvelopeOptions &options) {
        const Pending &pending = m_pending[id];
        // Copied, with login, because both are used after the entry has left m_pending, when the
        // reference no longer holds.
        const QString username = pending.username;
        const bool login = pending.sessionToken.isEmpty();
        if (challengeAsksForCode(pending.typeId)) {
            // Tested before the answer is compared, so that during a lock a right answer is
            // refused like a wrong one. This meets challenges issued before the lock began.
            if (auto locked = lockRefusal(username, login, options)) {
                m_pending.remove(id);
                return *locked;
            }
        }
        // Wrong answers count per customer, so that new challenges or new sessions give no more tries.
        if (request.field(QStringLiteral("challengeResponse")) == pending.expectedAnswer) {
            // Taken out before the continuation runs: the same answer cannot run the operation
            // twice, and the continuation may issue a challenge of its own, which changes
            // m_pending.
            const Pending answered = m_pending.take(id);
            m_lock.succeed(username);
            return answered.continuation(answered.request);
        }
        // Gives a time only when this failure brings the lock; until then the challenge stays and
        // can be answered again.
        const std::optional<QDateTime> until = m_lock.fail(username);
        if (!until)
            return SandboxResponse::failure(400, QStringLiteral("wrong_challenge"),
                                            QStringLiteral("A resposta ao desafio não está correcta."), options);
        m_pending.remove(id);
        return lockedChallengesReply(login, m_lock.tryAgainFrom(*until), options);
    });
}

std::optional<SandboxResponse> SandboxChallenges::lockRefusal(const QString &username, bool login,
                                                              const SandboxEnvelopeOptions &options)
{
    const std::optional<QDateTime> until = m_lock.lockedUntil(username);
    if (!until)
        return std::nullopt;
    return lockedChallengesReply(login, m_lock.tryAgainFrom(*until), options);
}

SandboxResponse SandboxChallenges::resend(const SandboxRequest &request, SandboxSessions &sessions)
{
    return withChallenge(request, sessions, [&](const QString &id, const SandboxEnvelopeOptions &options) {
        // Sending again changes neither the expected answer nor the expiry: the customer has what
        // is left of the first 120 seconds.
        if (m_pending.value(id).typeId != 2)
            return SandboxResponse::invalidRequest(QStringLiteral("Este desafio não usa SMS."), options);
        return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("Enviámos um novo código por SMS."),
                                         QJsonValue(), options);
    });
}

void SandboxChallenges::clear()
{
    // m_issued runs on, as only the relative order of the entries matters.
    m_pending.clear();
    m_lock.clear();
}

void SandboxChallenges::dropExpired()
{
    const QDateTime now = m_clock.now();
    m_pending.removeIf([&now](const auto &entry) { return entry.value().expires <= now; });
}

void SandboxChallenges::makeRoom(const QString &username)
{
    // The limit must be at least 1: reaching it then means the customer has an entry, so the
    // search below finds one and erase() never gets end().
    while (waiting(username) >= SandboxLimits::maxWaitingChallenges) {
        auto oldest = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            // Age goes by order of issue, not by expiry, as durations differ: a matrix challenge
            // issued at 0 s expires at 300 s, an SMS one issued at 60 s already at 180 s, yet the
            // matrix one is the older.
            if (it->username == username && (oldest == m_pending.end() || it->order < oldest->order))
                oldest = it;
        }
        m_pending.erase(oldest);
    }
}

int SandboxChallenges::waiting(const QString &username) const
{
    return int(std::count_if(m_pending.cbegin(), m_pending.cend(),
                             [&](const Pending &pending) { return pending.username == username; }));
}

QString SandboxChallenges::expectedAnswer(const QString &challengeId) const
{
    // A confirmation's expected answer is null as well, so null alone does not show that the
    // challenge is unknown. Expiry is not looked at here.
    const auto it = m_pending.constFind(challengeId);
    return it == m_pending.cend() ? QString() : it->expectedAnswer;
}
