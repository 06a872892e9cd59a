/*
 * Counts wrong tries by name and turns the maxTries-th into a timed lock. The hash table holds
 * each name's current state, while a queue records the tries in order; a shared change number ties
 * the two, so that the name idle longest is found from the front of the queue. fail() does not
 * look at a running lock, so a caller has to ask lockedUntil() first.
 */
#include "sandbox/SandboxLockout.h"

#include "sandbox/SandboxSessions.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace {

constexpr int lockoutKeyWords = 8;

} // namespace

SandboxLockout::SandboxLockout(const SandboxSessions &clock, qint64 triesPerSecond)
    : m_clock(clock),
      m_triesPerSecond(triesPerSecond),
      m_key(lockoutKeyWords * int(sizeof(quint32)), Qt::Uninitialized)
{
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_key.data()), lockoutKeyWords);
}

std::optional<QDateTime> SandboxLockout::lockedUntil(const QString &name)
{
    const auto it = m_entries.constFind(keyOf(name));
    if (it == m_entries.cend() || it->lockedUntil.isNull())
        return std::nullopt;
    if (it->lockedUntil <= m_clock.now()) {
        m_entries.erase(it);
        return std::nullopt;
    }
    return it->lockedUntil;
}

bool SandboxLockout::hasRoom(const QString &name)
{
    // makeRoom() can drop another name, so it comes last: only when the table is full and this
    // name is not in it.
    return maxNames() <= 0 || m_entries.size() < maxNames() || m_entries.contains(keyOf(name)) || makeRoom();
}

std::optional<QDateTime> SandboxLockout::fail(const QString &name)
{
    if (!hasRoom(name))
        return std::nullopt;
    const quint64 key = keyOf(name);
    Entry &entry = m_entries[key];
    entry.change = ++m_lastChange;
    m_changes.push_back({key, entry.change});
    // Stale changes go once they outnumber the names, so that counts cleared by right tries leave nothing behind.
    if (m_changes.size() > 2 * std::size_t(m_entries.size()) + 64)
        std::erase_if(m_changes, [this](const Change &change) { return isStale(change); });
    if (++entry.wrong < maxTries)
        return std::nullopt;
    // Starting again here gives the name maxTries new tries once the lock ends.
    entry.wrong = 0;
    entry.lockedUntil = m_clock.now().addSecs(m_lockSeconds);
    return entry.lockedUntil;
}

QString SandboxLockout::tryAgainFrom(const QDateTime &until) const
{
    constexpr qint64 minute = 60 * 1000;
    // 14:34:20 is 20 s past the minute, so 40 s are added; at 14:35:00 the outer remainder makes
    // 60 s into 0.
    const QDateTime shown = until.addMSecs((minute - until.toMSecsSinceEpoch() % minute) % minute);
    QString when = shown.toString(QStringLiteral("HH:mm"));
    if (shown.date() != m_clock.now().date())
        when += QStringLiteral(" de ") + shown.toString(QStringLiteral("dd-MM-yyyy"));
    return when;
}

void SandboxLockout::clear()
{
    m_entries.clear();
    m_changes.clear();
    m_lockSeconds = defaultLockSeconds;
}

quint64 SandboxLockout::keyOf(const QString &name) const
{
    // Names whose first eight digest bytes agree would share one count and lock.
    const QByteArray digest =
        QMessageAuthenticationCode::hash(name.toUtf8(), m_key, QCryptographicHash::Sha256).first(sizeof(quint64));
    quint64 key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    return key;
}

bool SandboxLockout::isStale(const Change &change) const
{
    // After tries 4 and 9 of one name, only 9 matches its entry.
    const auto it = m_entries.constFind(change.key);
    return it == m_entries.cend() || it->change != change.change;
}

bool SandboxLockout::makeRoom()
{
    // Once these are gone, the front's entry surely exists, so the lookup below needs no end
    // check.
    while (!m_changes.empty() && isStale(m_changes.front()))
        m_changes.pop_front();
    if (m_changes.empty())
        return false;
    const auto oldest = m_entries.constFind(m_changes.front().key);
    if (!oldest->lockedUntil.isNull() && oldest->lockedUntil > m_clock.now())
        return false;
    m_entries.erase(oldest);
    m_changes.pop_front();
    return true;
}
