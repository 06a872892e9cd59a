#include "sandbox/SandboxSessions.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"

#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

QString SandboxSessions::newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

SandboxSession SandboxSessions::open(const QString &username, const QString &accessGroupId)
{
    while (openSessions(username) >= SandboxLimits::maxSessionsPerCustomer) {
        auto idlest = m_sessions.end();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
            if (it->username == username
                && (idlest == m_sessions.end()
                    || std::tie(it->lastActiveDate, it->openingOrder)
                        < std::tie(idlest->lastActiveDate, idlest->openingOrder)))
                idlest = it;
        }
        QStringList &replaced = m_replaced[username];
        replaced.append(idlest.key());
        if (replaced.size() > SandboxLimits::maxSessionsPerCustomer)
            replaced.removeFirst();
        m_sessions.erase(idlest);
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
    if (it == m_sessions.end() && wasReplaced(token))
        return SandboxResponse::failure(
            401, QStringLiteral("session_replaced"),
            QStringLiteral("A sua sessão terminou porque foi iniciada uma nova sessão com o seu utilizador."));
    if (it == m_sessions.end())
        return SandboxResponse::failure(401, QStringLiteral("invalid_token_for_channel"),
                                        QStringLiteral("Sessão inválida."));
    if (remainingSeconds(*it) <= 0) {
        m_sessions.erase(it);
        SandboxEnvelopeOptions options;
        options.remainingSecondsForSessionExpire = 0;
        return SandboxResponse::failure(401, QStringLiteral("expired_token"), QStringLiteral("A sua sessão expirou."),
                                        options);
    }
    it->lastActiveDate = now();
    const SandboxSession session = *it;
    return handler(session, options(session));
}

int SandboxSessions::openSessions(const QString &username) const
{
    return int(std::count_if(m_sessions.cbegin(), m_sessions.cend(),
                             [&](const SandboxSession &session) { return session.username == username; }));
}

const SandboxSession *SandboxSessions::find(const QString &token) const
{
    const auto it = m_sessions.constFind(token);
    return it == m_sessions.cend() ? nullptr : &*it;
}

void SandboxSessions::setAccessGroup(const QString &token, const QString &accessGroupId)
{
    if (const auto it = m_sessions.find(token); it != m_sessions.end())
        it->accessGroupId = accessGroupId;
}

void SandboxSessions::end(const QString &token)
{
    m_sessions.remove(token);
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
    m_replaced.clear();
    m_lifetime = defaultLifetime;
    m_clockOffset = 0;
    m_stoppedAt = QDateTime();
    m_degraded = false;
}

QDateTime SandboxSessions::now() const
{
    return (m_stoppedAt.isValid() ? m_stoppedAt : QDateTime::currentDateTime()).addSecs(m_clockOffset);
}

void SandboxSessions::setClock(const QDateTime &now)
{
    m_stoppedAt = QDateTime();
    m_clockOffset = QDateTime::currentDateTime().secsTo(now);
}

void SandboxSessions::stopClock(const QDateTime &now)
{
    m_stoppedAt = now;
    m_clockOffset = 0;
}

bool SandboxSessions::wasReplaced(const QString &token) const
{
    return std::any_of(m_replaced.cbegin(), m_replaced.cend(),
                       [&token](const QStringList &tokens) { return tokens.contains(token); });
}

qint64 SandboxSessions::remainingSeconds(const SandboxSession &session) const
{
    return qMax<qint64>(0, m_lifetime - session.lastActiveDate.secsTo(now()));
}
