#pragma once

#include "sandbox/SandboxResponse.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <utility>

struct SandboxRequest;

// One session of the stand-in bank.
struct SandboxSession
{
    QString token;
    QString username;
    QDateTime creationDate;
    QDateTime lastActiveDate;
    QString accessGroupId;    // the group the session acts for: the customer's default at login
    quint64 openingOrder = 0; // among sessions idle since the same instant, the one opened first is the idlest
};

// The sessions of the stand-in bank. A session ends when it has been idle for its lifetime; every
// authenticated call keeps it alive and every reply within it carries the seconds it has left. The clock can
// be moved forward, so that tests see a session expire without waiting, or set, so that they know the date.
class SandboxSessions
{
public:
    using Handler = std::function<SandboxResponse(const SandboxSession &, const SandboxEnvelopeOptions &)>;
    static constexpr qint64 defaultLifetime = 300;

    // A new random token (64 hex digits), for sessions and remembered devices.
    static QString newToken();

    // Ends the customer's session idle longest when he has SandboxLimits::maxSessionsPerCustomer.
    SandboxSession open(const QString &username, const QString &accessGroupId);
    // The customer's sessions, whether or not their time is up.
    int openSessions(const QString &username) const;
    // The live session of the token, whether or not its time is up; null when there is none.
    const SandboxSession *find(const QString &token) const;
    // The customer of the token's live session whose time is not up; empty when there is none. Touches nothing.
    QString holder(const QString &token) const;
    // Makes the session act for another access group (the caller checks that it is the customer's).
    void setAccessGroup(const QString &token, const QString &accessGroupId);
    // Runs the handler when the request's query field "token" names a live session, which it keeps alive;
    // otherwise answers 401 "token_not_found", "session_replaced" (a newer login ended it),
    // "invalid_token_for_channel" (saying so when a change of the password ended it) or "expired_token" (with 0
    // seconds left, on every call with the token).
    SandboxResponse authenticated(const SandboxRequest &request, const Handler &handler);
    void end(const QString &token);
    // Ends the customer's sessions other than the token's, as a change of his password made in it does.
    void endOthersOnPasswordChange(const QString &token);
    // The envelope options of a reply within the session: the seconds left and the degraded-mode flag.
    SandboxEnvelopeOptions options(const SandboxSession &session) const;
    void clear();

    QDateTime now() const;
    // The bank's time zone, where its days begin and end, whatever the process's.
    static const QTimeZone &zone();
    // The bank's day now: the day it runs a transfer on, and counts operations by.
    QDate today() const { return now().toTimeZone(zone()).date(); }
    // Seconds a session lives without a call.
    void setLifetime(qint64 seconds) { m_lifetime = seconds; }
    void advanceClock(qint64 seconds) { m_clockOffset += seconds; }
    // Sets the clock so that it reads the given time now; it runs on from there.
    void setClock(const QDateTime &now);
    // Sets the clock so that it reads the given time and stands there (advanceClock still moves it), for figures
    // that must not depend on how long the calls took.
    void stopClock(const QDateTime &now);
    // When set, every reply within a session says "inDegradedMode": true.
    void setDegradedMode(bool degraded) { m_degraded = degraded; }

private:
    // How a session ended other than by a logout, which its token's calls are told.
    enum class Ending {
        Replaced, // a newer login ended it
        Expired,
        PasswordChanged, // a change of the password, in another of the customer's sessions
    };

    qint64 remainingSeconds(const SandboxSession &session) const;
    // Ends the session, remembering how for its token's later calls; the session after it.
    QHash<QString, SandboxSession>::iterator endAs(QHash<QString, SandboxSession>::iterator session, Ending ending);
    // How the token's session ended; null for a token the bank does not remember ending.
    std::optional<Ending> endingOf(const QString &token) const;

    QHash<QString, SandboxSession> m_sessions;
    // The tokens of a customer's sessions that ended so, oldest first, by user name: as many as he may have open.
    QHash<QString, QList<std::pair<QString, Ending>>> m_ended;
    qint64 m_lifetime = defaultLifetime;
    qint64 m_clockOffset = 0;
    quint64 m_opened = 0;
    QDateTime m_stoppedAt; // invalid while the clock runs
    bool m_degraded = false;
};
