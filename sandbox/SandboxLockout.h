#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <deque>
#include <optional>

class SandboxSessions;

// Wrong tries in a row, by name, and the lock they lead to: the maxTries-th wrong try locks the name for a while
// (defaultLockSeconds unless set) and starts the count again. Names are kept by a keyed hash (a random key made
// with the table, never shown), so that the table holds no name a client typed. A bound, when given as the tries a
// second the bank can check, caps the names kept at the tries of a lock's time: a new name then takes the place of
// the oldest count or of an ended lock, never of a lock that still holds; with none of those the name finds no
// room (hasRoom), which only a bank checking more tries than its bound says can meet.
class SandboxLockout
{
public:
    static constexpr int maxTries = 3;
    // Long enough to stop guessing, short enough for a customer to wait for, as banks lock codes.
    static constexpr qint64 defaultLockSeconds = 15 * 60;

    // The sessions' clock says when a lock ends; triesPerSecond 0 keeps every name.
    explicit SandboxLockout(const SandboxSessions &clock, qint64 triesPerSecond = 0);
    SandboxLockout(const SandboxLockout &) = delete;
    SandboxLockout &operator=(const SandboxLockout &) = delete;

    // When the name's lock ends; null when it holds none (an ended one is dropped).
    std::optional<QDateTime> lockedUntil(const QString &name);
    // Whether a wrong try of the name can be counted: it is kept already, or room is made for it.
    bool hasRoom(const QString &name);
    // Counts a wrong try: the end of the lock that it puts on the name, null while tries are left (or when the name
    // finds no room, and nothing is counted).
    std::optional<QDateTime> fail(const QString &name);
    // A right try: the count starts again.
    void succeed(const QString &name) { m_entries.remove(keyOf(name)); }
    // The time from which a try works again: the lock's end rounded up to the minute, so that it is never too
    // early, with the date when it is not today's ("14:35", "00:11 de 17-12-2026").
    QString tryAgainFrom(const QDateTime &until) const;

    void setLockSeconds(qint64 seconds) { m_lockSeconds = seconds; }
    // The most names kept; 0 for no bound.
    qsizetype maxNames() const { return qsizetype(m_triesPerSecond * m_lockSeconds); }
    // The names counted or locked (for tests).
    qsizetype names() const { return m_entries.size(); }
    // The wrong tries counted toward the name's next lock (for tests).
    int wrongTries(const QString &name) const { return m_entries.value(keyOf(name)).wrong; }
    // No counts, no locks and the default lock.
    void clear();

private:
    struct Entry
    {
        int wrong = 0;
        QDateTime lockedUntil; // null while tries are left
        quint64 change = 0;    // of its last wrong try, in the order of m_changes
    };
    // A wrong try of a name, in the order they came; one whose entry has changed since, or gone, is stale.
    struct Change
    {
        quint64 key;
        quint64 change;
    };

    quint64 keyOf(const QString &name) const;
    bool isStale(const Change &change) const;
    // Drops the name that has waited longest since its last wrong try, unless its lock still holds.
    bool makeRoom();

    const SandboxSessions &m_clock;
    qint64 m_triesPerSecond;
    QByteArray m_key;
    QHash<quint64, Entry> m_entries;
    std::deque<Change> m_changes; // oldest first
    quint64 m_lastChange = 0;
    qint64 m_lockSeconds = defaultLockSeconds;
};
