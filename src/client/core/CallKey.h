#pragma once

class Quillon;

// The pass a request's execute functions ask for: only the entry (SessionCalls) makes one, so a call that goes
// around the entry does not compile. The request pipeline passes the key of a call on to the challenge answers it
// starts. It names the HTTP client the call runs on.
class CallKey
{
public:
    Quillon *client() const { return m_client; }

private:
    friend class SessionCalls;
    friend class RestService;
    explicit CallKey(Quillon *client) : m_client(client) {}

    Quillon *m_client;
};
