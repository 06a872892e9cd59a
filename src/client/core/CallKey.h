#pragma once

class ChallengePresenter;
class Quillon;

// The pass a request's execute function asks for: only the entry (SessionCalls) makes one, so a call that goes
// around the entry does not compile. The request pipeline passes the key of a call on to the challenge answers it
// starts. It names the HTTP client the call runs on and the presenter of its challenges' screens (none: a challenge
// that needs a screen ends the call).
class CallKey
{
public:
    Quillon *client() const { return m_client; }
    ChallengePresenter *challengePresenter() const { return m_challengePresenter; }

private:
    friend class SessionCalls;
    CallKey(Quillon *client, ChallengePresenter *challengePresenter)
        : m_client(client),
          m_challengePresenter(challengePresenter)
    {
    }

    Quillon *m_client;
    ChallengePresenter *m_challengePresenter;
};
