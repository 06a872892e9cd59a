#include "sandbox/SandboxLockout.h"

#include "sandbox/SandboxSessions.h"

#include <algorithm>

SandboxLockout::SandboxLockout(const SandboxSessions &clock, qsizetype maxNames) : m_clock(clock), m_maxNames(maxNames)
{
}

std::optional<QDateTime> SandboxLockout::lockedUntil(const QString &name)
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.cend() || it->lockedUntil.isNull())
        return std::nullopt;
    if (it->lockedUntil <= m_clock.now()) {
        m_entries.erase(it);
        return std::nullopt;
    }
    return it->lockedUntil;
}

std::optional<QDateTime> SandboxLockout::fail(const QString &name)
{
    if (m_maxNames > 0 && m_entries.size() >= m_maxNames && !m_entries.contains(name))
        makeRoom();
    Entry &entry = m_entries[name];
    entry.lastWrong = m_clock.now();
    if (++entry.wrong < maxTries)
        return std::nullopt;
    entry.wrong = 0;
    entry.lockedUntil = entry.lastWrong.addSecs(m_lockSeconds);
    return entry.lockedUntil;
}

QString SandboxLockout::tryAgainFrom(const QDateTime &until) const
{
    constexpr qint64 minute = 60 * 1000;
    const QDateTime shown = until.addMSecs((minute - until.toMSecsSinceEpoch() % minute) % minute);
    QString when = shown.toString(QStringLiteral("HH:mm"));
    if (shown.date() != m_clock.now().date())
        when += QStringLiteral(" de ") + shown.toString(QStringLiteral("dd-MM-yyyy"));
    return when;
}

void SandboxLockout::clear()
{
    m_entries.clear();
    m_lockSeconds = defaultLockSeconds;
}

void SandboxLockout::makeRoom()
{
    // An ended lock weighs nothing, a count weighs less the older it is, and a lock weighs more the later it ends.
    const QDateTime now = m_clock.now();
    const auto weight = [&now](const Entry &entry) {
        if (entry.lockedUntil.isNull())
            return std::pair(1, entry.lastWrong);
        return entry.lockedUntil <= now ? std::pair(0, entry.lockedUntil) : std::pair(2, entry.lockedUntil);
    };
    m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
                                     [&](const Entry &a, const Entry &b) { return weight(a) < weight(b); }));
}
