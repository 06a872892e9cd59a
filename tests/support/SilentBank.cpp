#include "support/SilentBank.h"

#include "client/core/Quillon.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"

namespace {

// Long past the client's timeout: the reply comes, if at all, to a call the app has given up.
constexpr int silenceMs = 1500;

} // namespace

SilentBank::SilentBank(AppFixture &app, const QByteArray &method, const QString &path, Work work, Calls calls)
    : m_app(app),
      m_method(method),
      m_path(path)
{
    Quillon::sharedClient()->setTimeout(clientTimeoutMs);
    SandboxFault fault{.delayMs = silenceMs};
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
    for (const auto &[method, path] : std::exchange(m_held, {}))
        m_app.server().setFault(method, path, {});
    m_app.server().releaseHeld();
}

void SilentBank::answerAgain()
{
    QObject::disconnect(m_firstCall);
    Quillon::sharedClient()->setTimeout(Quillon::timeoutMilliseconds);
    m_app.server().setFault(m_method, m_path, {});
}
