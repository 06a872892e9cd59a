#pragma once

#include "sandbox/SandboxServer.h"
#include "support/CallOutcome.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class BankFront;
class ManualSessionClock;
class SandboxBank;
class StandInNetwork;

// The stand-in bank for one test program, with the shared client pointed at it, pinned to its CA and given the
// options' timeout (the client reads that once, on first use, so make the fixture first). The client reaches the
// bank's routes through an in-memory network (StandInNetwork) unless the options ask for HTTPS. Settings and files go
// to Qt's test locations, the device token to memory, and the session countdown to a clock the test moves.
class SandboxFixture
{
public:
    // How this bank differs from the demo bank as shipped; each reset() keeps it.
    struct Options
    {
        // The password change just made, sent again, counts as a wrong old password
        // (SandboxBank::setCountEveryWrongOldPassword).
        bool countEveryWrongOldPassword = false;
        // The client talks to the bank over HTTPS on 127.0.0.1, pinned to its CA, rather than in memory: for a test
        // whose point is the wire, TLS, pinning, the stand-in's own HTTP rules or a reply lost on the wire.
        bool overHttps = false;
        // The client reaches the bank over HTTPS through a front (BankFront) that the test can make refuse
        // connections.
        bool behindFront = false;
        // How long the shared client waits for the bank, configured as the app's timeout; 0: the client's own.
        int clientTimeoutMs = 0;
    };

    SandboxFixture();
    explicit SandboxFixture(Options options);
    ~SandboxFixture();

    SandboxServer &server() { return m_server; }
    SandboxBank &bank() { return *m_bank; }
    // For route groups that a test adds to the server.
    std::shared_ptr<SandboxBank> sharedBank() const { return m_bank; }
    ManualSessionClock *clock() const { return m_clock.get(); }
    // The running session's token; empty without a session.
    static QString sessionToken();
    const std::shared_ptr<ManualSessionClock> &sessionClock() const { return m_clock; }
    // The front before the bank, with Options::behindFront; null otherwise.
    BankFront *front() const { return m_front.get(); }

    // Before each test: the demo data as shipped with the fixture's options, an empty journal and settings, no
    // session, no device token, the front passing connections through.
    void reset();

    // The last request the sandbox received on a path.
    SandboxRequest last(const QString &path) const;

    // A real login of a demo customer through the shared client; true when it went through.
    static bool logIn(const QString &username, const QString &password);
    // One call through the shared client to a route of the sandbox, waited for: the method ("GET", "POST",
    // "PUT", "DELETE"), the path below the base URL, query fields, a JSON body, and whether the session token
    // goes with it.
    static CallOutcome call(const QByteArray &method, const QString &path, const QVariantMap &query = {},
                            const QVariantMap &body = {}, bool authenticated = true);

private:
    std::shared_ptr<SandboxBank> m_bank;
    SandboxServer m_server;
    std::unique_ptr<BankFront> m_front;
    QPointer<StandInNetwork> m_network; // none over HTTPS
    std::shared_ptr<ManualSessionClock> m_clock;
    Options m_options;
};
