#pragma once

#include "support/ClientWaits.h"
#include "support/SandboxFixture.h"

#include <memory>

class ManualSessionClock;
class MemorySecureStore;
class SecureStore;
class SessionCalls;
class Window;

// The app against the in-process stand-in bank: in memory, or over pinned HTTPS where the options ask for it
// (SandboxFixture::Options), the device token in memory, the session's countdown on a clock the test moves,
// animations and delays instant, and a window made by the app's own start-up. Make it once per test program; reset()
// before each test. Its waits are the client's (ClientWaits).
class AppFixture : public ClientWaits
{
public:
    explicit AppFixture(SandboxFixture::Options options = {});
    ~AppFixture();

    SandboxFixture &sandbox() { return m_sandbox; }
    SandboxServer &server() { return m_sandbox.server(); }
    // The session's one countdown.
    ManualSessionClock *clock() const { return m_sandbox.clock(); }
    Window *window() const { return m_window.get(); }
    // The app's calls' entry, which screens made by a test are given.
    static SessionCalls &calls();
    // The secure store that outlives restarts.
    MemorySecureStore *store() const { return m_store.get(); }

    // No session, no device token, no request under way, the stand-in as shipped with an empty journal, and a
    // fresh window.
    void reset();
    // A new window through the start-up, with the secure store as it is (the remembered device stays); through the
    // store given when there is one, in front of the same items.
    void restart(std::shared_ptr<SecureStore> secureStore = nullptr);

    // How many requests (of the method, when one is named) the stand-in has received on the path since the journal
    // was cleared.
    int requestsTo(const QString &path, const QByteArray &method = {});
    // A reply of the bank says the running session has that many seconds left, and the app hears it as it hears
    // every reply's: a call of the session to the bank's session check, answered so. False when none came.
    bool secondsLeftFromTheBank(qint64 seconds);
    // The client lets go of the connections it keeps between calls: the next call opens a new one, as after the
    // device was offline (a front that now refuses connections is met at once, not after a send on a cut one).
    static void dropKeptConnections();

private:
    // Ends the requests a test left under way and waits until the stand-in has read the last of them.
    void quiesce();

    SandboxFixture m_sandbox;
    std::shared_ptr<MemorySecureStore> m_store;
    std::unique_ptr<Window> m_window;
};
