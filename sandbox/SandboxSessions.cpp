/*
 * Keeps the open sessions by token and checks on each call whether their idle time is up. No timer
 * ends a session: an expired one stays in the table until a call with its token, a login over the
 * limit or a password change removes it through endAs(). That also records the reason, which
 * authenticated() turns into the matching 401. All times come from now(), so moving the clock ages
 * every session at once.
 */
#include "sandbox/SandboxSessions.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"

#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

QString SandboxSessions::newToken()
{
    // Eight words of 32 bits make 32 bytes, hence 64 hex digits, drawn from the system's secure
    // generator.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

SandboxSession SandboxSessions::open(const QString &username, const QString &accessGroupId)
{
    // Expired sessions still in the table count too. At least one session of the customer is left
    // whenever the loop runs, so the search below finds one, provided that the limit is positive.
    while (openSessions(username) >= SandboxLimits::maxSessionsPerCustomer) {
        auto idlest = m_sessions.end();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
            if (it->username == username
                && (idlest == m_sessions.end()
                    || std::tie(it->lastActiveDate, it->openingOrder)
                        < std::tie(idlest->lastActiveDate, idlest->openingOrder)))
                idlest = it;
        }
        // A session whose time was already up is recorded as expired, so its client is not told
        // that the new login ended it.
        endAs(idlest, remainingSeconds(*idlest) > 0 ? Ending::Replaced : Ending::Expired);
    }
    SandboxSession session;
    session.token = newToken();
    session.username = username;
    session.accessGroupId = accessGroupId;
    session.openingOrder = ++m_opened;
    session.creationDate = now();
    session.lastActiveDate = session.creationDate;
    m_sessions.insert(session.token, session);
    return session;
}

SandboxResponse SandboxSessions::authenticated(const SandboxRequest &request, const Handler &handler)
{
    const QString token = request.query.value(QStringLiteral("token"));
    if (token.isEmpty())
        return SandboxResponse::failure(401, QStringLiteral("token_not_found"),
                                        QStringLiteral("Sessão não encontrada."));
    const auto it = m_sessions.find(token);
    if (it != m_sessions.end() && remainingSeconds(*it) > 0) {
        // Renewed before the options are made, so the reply reports the full lifetime again.
        it->lastActiveDate = now();
        // A copy, since the handler may end sessions or open one, which would invalidate a
        // reference into the table.
        const SandboxSession session = *it;
        return handler(session, options(session));
    }
    // The session moves to the remembered endings first, so this call and later ones with the
    // token find the same answer below.
    if (it != m_sessions.end())
        endAs(it, Ending::Expired);
    const std::optional<Ending> ending = endingOf(token);
    if (ending == Ending::PasswordChanged)
        return SandboxResponse::failure(
            401, QStringLiteral("invalid_token_for_channel"),
            QStringLiteral("A sua sessão terminou porque a palavra-passe foi alterada. Entre de novo com a nova "
                           "palavra-passe."));
    if (ending == Ending::Replaced)
        return SandboxResponse::failure(
            401, QStringLiteral("session_replaced"),
            QStringLiteral("A sua sessão terminou porque foi iniciada uma nova sessão com o seu utilizador."));
    if (ending == Ending::Expired) {
        SandboxEnvelopeOptions options;
        options.remainingSecondsForSessionExpire = 0;
        return SandboxResponse::failure(401, QStringLiteral("expired_token"), QStringLiteral("A sua sessão expirou."),
                                        options);
    }
    // Reached by a token that was never issued, one ended by end(), or one whose ending has been
    // pushed out of the customer's list.
    return SandboxResponse::failure(401, QStringLiteral("invalid_token_for_channel"),
                                    QStringLiteral("Sessão inválida."));
}

int SandboxSessions::openSessions(const QString &username) const
{
    return int(std::count_if(m_sessions.cbegin(), m_sessions.cend(),
                             [&](const SandboxSession &session) { return session.username == username; }));
}

const SandboxSession *SandboxSessions::find(const QString &token) const
{
    // The pointer leads into the table, so it must not be kept across a call that adds or removes
    // sessions.
    const auto it = m_sessions.constFind(token);
    return it == m_sessions.cend() ? nullptr : &*it;
}

QString SandboxSessions::holder(const QString &token) const
{
    const auto it = m_sessions.constFind(token);
    return it != m_sessions.cend() && remainingSeconds(*it) > 0 ? it->username : QString();
}

void SandboxSessions::setAccessGroup(const QString &token, const QString &accessGroupId)
{
    if (const auto it = m_sessions.find(token); it != m_sessions.end())
        it->accessGroupId = accessGroupId;
}

void SandboxSessions::end(const QString &token)
{
    // Records no ending, so later calls with the token get the general
    // "invalid_token_for_channel".
    m_sessions.remove(token);
}

void SandboxSessions::endOthersOnPasswordChange(const QString &token)
{
    const SandboxSession *changing = find(token);
    if (!changing)
        return;
    // Copied because the erasures below may move the entry that the pointer leads to.
    const QString username = changing->username;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->username != username || it.key() == token)
            ++it;
        else
            it = endAs(it, remainingSeconds(*it) > 0 ? Ending::PasswordChanged : Ending::Expired);
    }
}

SandboxEnvelopeOptions SandboxSessions::options(const SandboxSession &session) const
{
    SandboxEnvelopeOptions options;
    options.remainingSecondsForSessionExpire = remainingSeconds(session);
    if (m_degraded)
        options.inDegradedMode = true;
    return options;
}

void SandboxSessions::clear()
{
    m_sessions.clear();
    m_ended.clear();
    m_lifetime = defaultLifetime;
    m_clockOffset = 0;
    m_stoppedAt = QDateTime();
    m_degraded = false;
}

QDateTime SandboxSessions::now() const
{
    // The offset applies to a stopped clock as well: stopped at 12:00:00 and advanced by 60, it
    // reads 12:01:00.
    return (m_stoppedAt.isValid() ? m_stoppedAt : QDateTime::currentDateTime()).addSecs(m_clockOffset);
}

const QTimeZone &SandboxSessions::zone()
{
    static const QTimeZone maputo(QByteArrayLiteral("Africa/Maputo"));
    return maputo;
}

void SandboxSessions::setClock(const QDateTime &now)
{
    m_stoppedAt = QDateTime();
    // Replaces any earlier advance. If the system reads 10:00:00 and 12:00:00 is given, the offset
    // is 7200; it holds whole seconds only.
    m_clockOffset = QDateTime::currentDateTime().secsTo(now);
}

void SandboxSessions::stopClock(const QDateTime &now)
{
    m_stoppedAt = now;
    m_clockOffset = 0;
}

QHash<QString, SandboxSession>::iterator SandboxSessions::endAs(QHash<QString, SandboxSession>::iterator session,
                                                                Ending ending)
{
    QList<std::pair<QString, Ending>> &ended = m_ended[session->username];
    // Recorded before the erasure, while the iterator still gives the token and user name.
    ended.append({session.key(), ending});
    if (ended.size() > SandboxLimits::maxSessionsPerCustomer)
        ended.removeFirst();
    return m_sessions.erase(session);
}

std::optional<SandboxSessions::Ending> SandboxSessions::endingOf(const QString &token) const
{
    // Searches the lists of all customers, since a token alone does not say whose it was.
    for (const QList<std::pair<QString, Ending>> &ended : m_ended) {
        for (const auto &[endedToken, ending] : ended) {
            if (endedToken == token)
                return ending;
        }
    }
    return std::nullopt;
}

qint64 SandboxSessions::remainingSeconds(const SandboxSession &session) const
{
    // With a lifetime of 300, a session idle for 120 seconds has 180 left; at 300 or more it has
    // 0, which the callers take as expired.
    return qMax<qint64>(0, m_lifetime - session.lastActiveDate.secsTo(now()));
}
