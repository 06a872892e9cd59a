#pragma once

#include <QString>

#include <memory>

class ChallengeScreens;
class Quillon;
class SessionFields;

// The pass a request's execute function asks for: only the entry (SessionCalls) makes one, so a call that goes
// around the entry does not compile. The request pipeline passes the key of a call on to the challenge answers it
// starts. It names the HTTP client the call runs on, the screens of its challenges (none: a challenge that
// needs a screen ends the call), and the session the call is sent in: its token, and where the session's
// fields of its replies go (the seconds left count only for that session), and whether the network could be reached
// when it began.
class CallKey
{
public:
    Quillon *client() const { return m_client; }
    ChallengeScreens *challengeScreens() const { return m_challengeScreens; }
    // Gone once the session has ended: a reply then reaches nothing of it.
    const std::weak_ptr<SessionFields> &session() const { return m_session; }
    // The session's token when the call began; empty without a session.
    const QString &token() const { return m_token; }
    // Whether the network could be reached when the call began (Reachability).
    bool reachable() const { return m_reachable; }

private:
    friend class SessionCalls;
    CallKey(Quillon *client, ChallengeScreens *challengeScreens, std::weak_ptr<SessionFields> session, QString token,
            bool reachable)
        : m_client(client),
          m_challengeScreens(challengeScreens),
          m_session(std::move(session)),
          m_token(std::move(token)),
          m_reachable(reachable)
    {
    }

    Quillon *m_client;
    ChallengeScreens *m_challengeScreens;
    std::weak_ptr<SessionFields> m_session;
    QString m_token;
    bool m_reachable;
};
