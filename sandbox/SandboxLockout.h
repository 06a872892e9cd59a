#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class SandboxSessions;

// Wrong tries in a row, by name, and the lock they lead to: the maxTries-th wrong try locks the name for a while
// (defaultLockSeconds unless set) and starts the count again. A bound, when given, caps the names kept:
// a new name then takes the place of the one that matters least (an ended lock, else the oldest count of a name
// that is not locked, else the lock that ends first), one at a time, so that no flood of names frees them all.
class SandboxLockout
{
public:
    static constexpr int maxTries = 3;
    // Long enough to stop guessing, short enough for a customer to wait for, as banks lock codes.
    static constexpr qint64 defaultLockSeconds = 15 * 60;

    // The sessions' clock says when a lock ends; maxNames 0 keeps every name.
    explicit SandboxLockout(const SandboxSessions &clock, qsizetype maxNames = 0);
    SandboxLockout(const SandboxLockout &) = delete;
    SandboxLockout &operator=(const SandboxLockout &) = delete;

    // When the name's lock ends; null when it holds none (an ended one is dropped).
    std::optional<QDateTime> lockedUntil(const QString &name);
    // Counts a wrong try: the end of the lock that it puts on the name, null while tries are left.
    std::optional<QDateTime> fail(const QString &name);
    // A right try: the count starts again.
    void succeed(const QString &name) { m_entries.remove(name); }
    // The time from which a try works again: the lock's end rounded up to the minute, so that it is never too
    // early, with the date when it is not today's ("14:35", "00:11 de 17-12-2026").
    QString tryAgainFrom(const QDateTime &until) const;

    void setLockSeconds(qint64 seconds) { m_lockSeconds = seconds; }
    // The names counted or locked (for tests).
    qsizetype names() const { return m_entries.size(); }
    // The wrong tries counted toward the name's next lock (for tests).
    int wrongTries(const QString &name) const { return m_entries.value(name).wrong; }
    // No counts, no locks and the default lock.
    void clear();

private:
    struct Entry
    {
        int wrong = 0;
        QDateTime lastWrong;
        QDateTime lockedUntil; // null while tries are left
    };

    // Drops the name that matters least.
    void makeRoom();

    const SandboxSessions &m_clock;
    qsizetype m_maxNames;
    QHash<QString, Entry> m_entries;
    qint64 m_lockSeconds = defaultLockSeconds;
};
