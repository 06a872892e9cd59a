#pragma once

#include "client/core/SessionFields.h"

#include <QString>
#include <functional>
#include <memory>

class QVariant;
class SessionClock;
class SessionLoginService;
class SessionWrapper;

// The one session state of the process: the record of the last login, its token, the seconds left and the one
// countdown of them, once a second, and whether the session is still valid. A reply's report of the seconds left
// counts only for the running session that sent the call. Below 1 second the countdown stops and the session is
// no longer valid; the app hears every change of the running session's seconds (its own end comes earlier).
class SessionManager : public SessionFields
{
public:
    static SessionManager *sharedSession();

    SessionManager();
    ~SessionManager() override;

    const std::shared_ptr<SessionWrapper> &session() const { return m_session; }
    // A record starts the countdown and makes the session valid (and remembers a device token it carries);
    // null clears the session and stops the countdown, leaving the validity to the caller.
    void setSession(std::shared_ptr<SessionWrapper> session);
    // A login's successful result: its record becomes this session's, and the device remembers its token where
    // the login asks to (TokenManager). Nothing for a result without a record.
    void takeLogin(const SessionLoginService &login, const QVariant &result);

    qint64 remainingSecondsForSessionExpire() const { return m_remainingSeconds; }
    void setRemainingSecondsForSessionExpire(qint64 seconds) { m_remainingSeconds = seconds; }
    bool isSessionValid() const { return m_sessionValid; }
    void setSessionValid(bool valid) { m_sessionValid = valid; }

    // Whether a session runs: its countdown beats.
    bool isSessionRunning() const;
    // Stops the countdown; the record, its seconds and its validity stay.
    void stopCountdown();
    // Replaces the countdown's beat, stopping the old one.
    void setSessionClock(std::unique_ptr<SessionClock> clock);

    // The session token; null without a session.
    QString authToken() const;
    // Whether the customer may act for a company in this session (or no session says otherwise): a company's
    // money moves wait for their signatures, kept apart from what was made.
    bool mayActForCompany() const;
    // The server's degraded-mode flag, from a reply to a call sent with that token: it reaches the running
    // session's record only when the token is that session's.
    void setInDegradedMode(const QString &token, bool inDegradedMode) override;

    // One beat: one second less.
    void updateTime();
    // Sets the seconds left; while a session runs the handler hears them, and below 1 the countdown stops and
    // the session is no longer valid. A later positive value is stored but does not restart the countdown.
    void updateSessionTime(qint64 seconds);
    // The seconds left that a reply to a call sent with that token carries: updateSessionTime when the token is
    // the running session's (the bank's session slid with the call); a reply of an ended session, or sent with
    // another session's token or none, changes nothing.
    void sessionTimeReported(const QString &token, qint64 seconds) override;
    // Hears the running session's seconds at every change, a beat's or a reply's, before the client's own end.
    using SecondsHandler = std::function<void(qint64 seconds)>;
    void setSecondsHandler(SecondsHandler handler) { m_secondsHandler = std::move(handler); }

private:
    bool isRunningSessionToken(const QString &token) const;

    std::shared_ptr<SessionWrapper> m_session;
    qint64 m_remainingSeconds = 0;
    bool m_sessionValid = false;
    std::unique_ptr<SessionClock> m_clock;
    SecondsHandler m_secondsHandler;
};
