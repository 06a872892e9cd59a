/*
 * Sets a fault on one route that delays and then drops the reply, and lifts it when the first
 * matching request is received or, with EveryCall, at answerAgain() or destruction. Held routes
 * are listed apart, so releasing them leaves the silent route's fault in place.
 */
#include "support/SilentBank.h"

#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"

namespace {

// How long the app waits before the connection is cut.
constexpr int silenceMs = 300;

} // namespace

SilentBank::SilentBank(AppFixture &app, const QByteArray &method, const QString &path, Work work, Calls calls)
    : m_app(app),
      m_method(method),
      m_path(path)
{
    SandboxFault fault{.delayMs = silenceMs, .dropReply = true};
    // A reply of its own stands in for the route's, which then does not run.
    if (work == DoesNotAct)
        fault.status = 503;
    app.server().setFault(method, path, fault);
    if (calls == FirstCallOnly)
        m_firstCall = QObject::connect(&app.server(), &SandboxServer::requestReceived, &app.server(),
                                       [this](const SandboxRequest &request) {
                                           if (request.method == m_method && request.path == m_path)
                                               answerAgain();
                                       });
}

SilentBank::~SilentBank()
{
    // The connected lambda captures this but its connection belongs to the server, so it must be
    // cut before this object goes.
    answerAgain();
    releaseHeld();
}

void SilentBank::holdAnswers(const QByteArray &method, const QString &path)
{
    m_held.append({method, path});
    m_app.server().setFault(method, path, {.hold = true});
}

void SilentBank::releaseHeld()
{
    // The hold faults are cleared before the held replies go, so that a call prompted by one is
    // not held again.
    for (const auto &[method, path] : std::exchange(m_held, {}))
        m_app.server().setFault(method, path, {});
    m_app.server().releaseHeld();
}

void SilentBank::answerAgain()
{
    QObject::disconnect(m_firstCall);
    m_app.server().setFault(m_method, m_path, {});
}
