#pragma once

#include <QString>
#include <functional>
#include <memory>

class SessionClock;
class SessionWrapper;

// The client library's session: the record of the last login, the seconds left before it ends, counted down
// once a second, and whether it is still valid. Every reply that carries "remainingSecondsForSessionExpire"
// resets the count; at zero "SessionTimerExpired" is posted, once per session.
class SessionManager
{
public:
    static inline const QString sessionTimerExpiredNotification = QStringLiteral("SessionTimerExpired");

    static SessionManager *sharedSession();

    SessionManager();
    ~SessionManager();

    const std::shared_ptr<SessionWrapper> &session() const { return m_session; }
    // A record starts the countdown and makes the session valid (and remembers a device token it carries);
    // null clears the session and stops the countdown, leaving the validity to the caller.
    void setSession(std::shared_ptr<SessionWrapper> session);

    qint64 remainingSecondsForSessionExpire() const { return m_remainingSeconds; }
    void setRemainingSecondsForSessionExpire(qint64 seconds) { m_remainingSeconds = seconds; }
    bool isSessionValid() const { return m_sessionValid; }
    void setSessionValid(bool valid) { m_sessionValid = valid; }

    SessionClock *sessionClock() const { return m_clock.get(); }
    // Replaces the clock, stopping the old one.
    void setSessionClock(std::unique_ptr<SessionClock> clock);

    // The session token; null without a session.
    QString authToken() const;
    // Whether the customer may act for a company in this session (or no session says otherwise): a company's
    // money moves wait for their signatures, kept apart from what was made.
    bool mayActForCompany() const;
    // Passes the server's degraded-mode flag of a reply to a call sent with the token to the session of that token;
    // a reply of another or an ended session changes nothing.
    void setInDegradedMode(const QString &token, bool inDegradedMode);

    // One beat: one second less.
    void updateTime();
    // The seconds the server reports. Below 1 ends a valid session; a later positive value is stored but does
    // not restart the countdown.
    void updateSessionTime(qint64 seconds);
    // The seconds a reply carries, with the session token of the call it answers: updateSessionTime, and the
    // handler hears of them too (the app's own countdown follows the bank's session with it).
    using TimeReportHandler = std::function<void(const QString &token, qint64 seconds)>;
    void sessionTimeReported(const QString &token, qint64 seconds);
    void setTimeReportHandler(TimeReportHandler handler) { m_timeReportHandler = std::move(handler); }

private:
    std::shared_ptr<SessionWrapper> m_session;
    qint64 m_remainingSeconds = 0;
    bool m_sessionValid = false;
    std::unique_ptr<SessionClock> m_clock;
    TimeReportHandler m_timeReportHandler;
};
