/*
 * Runs the app inside the test program against the sandbox's server and takes both back to a fresh
 * start between tests. reset() ends the session and drops the window first, so that they start
 * nothing new while quiesce() drains the old requests and connections. Only then are the sandbox
 * and the store renewed, and restart() builds the next window on them through AppStartup.
 */
#include "support/AppFixture.h"

#include "client/requests/authentication/ValidateSessionService.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "support/ManualSessionClock.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/AppStartup.h"
#include "app/session/NVSessionManager.h"
#include "client/core/Quillon.h"
#include "client/session/MemorySecureStore.h"
#include "features/RegisterFeatures.h"
#include "platform/http/DataTask.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QNetworkAccessManager>

AppFixture::AppFixture(SandboxFixture::Options options) : m_sandbox(options)
{
    AnimationStyle::setInstant(true);
    registerFeatureScreens(calls());
}

AppFixture::~AppFixture()
{
    NVSessionManager::sharedManager()->endSession();
    m_window.reset();
}

SessionCalls &AppFixture::calls()
{
    return *SessionCalls::shared();
}

void AppFixture::reset()
{
    NVSessionManager *session = NVSessionManager::sharedManager();
    session->endSession();
    session->setManager(nullptr);
    m_window.reset();
    quiesce();
    m_sandbox.reset();
    m_store = std::make_shared<MemorySecureStore>();
    restart();
}

void AppFixture::restart(std::shared_ptr<SecureStore> secureStore)
{
    // Destroys the old window before the new one is made; the assignment alone would build the
    // second while the first still stood.
    m_window.reset();
    m_window = AppStartup::start(secureStore ? std::move(secureStore) : m_store, m_sandbox.sessionClock());
}

void AppFixture::quiesce()
{
    // What the last test left under way ends now, and the stand-in reads the last of it before its journal is
    // cleared: a connection it has seen close carries nothing more.
    Quillon *client = Quillon::sharedClient();
    // findChildren() returns a list of its own, so a task that leaves the client on being
    // cancelled does not upset the loop.
    for (DataTask *task : client->findChildren<DataTask *>(Qt::FindDirectChildrenOnly))
        task->cancel();
    if (!waitForRequestsDone())
        qWarning("AppFixture: requests of the previous test did not end");
    // The connections kept open between calls close: the stand-in sees the last of them go.
    dropKeptConnections();
    // Running out of time here, as in the wait above, is reported as a warning and the reset goes
    // on.
    if (!waitFor([this] { return server().openConnections() == 0; }))
        qWarning("AppFixture: the stand-in still holds connections of the previous test");
}

void AppFixture::dropKeptConnections()
{
    for (QNetworkAccessManager *network : Quillon::sharedClient()->findChildren<QNetworkAccessManager *>())
        network->clearConnectionCache();
}

int AppFixture::requestsTo(const QString &path, const QByteArray &method)
{
    int count = 0;
    // Each comparison adds 1 or 0. The path must match exactly, and an empty method lets every
    // method count.
    for (const SandboxRequest &request : m_sandbox.server().journal())
        count += request.path == path && (method.isEmpty() || request.method == method);
    return count;
}

bool AppFixture::secondsLeftFromTheBank(qint64 seconds)
{
    // Replies still on their way would say otherwise after this one.
    if (!waitUntilQuiet())
        return false;
    const QString check = QStringLiteral("authentication/validate");
    const QJsonObject reply{{"code", "ok"},
                            {"message", ""},
                            {"errorLevel", "INFO"},
                            {"remainingSecondsForSessionExpire", seconds},
                            {"data", QJsonObject{}}};
    // Set before the call goes out, so that the session check gets this reply with the wanted
    // seconds.
    server().setFault("POST", check,
                      {.contentType = QByteArray("application/json"), .body = QJsonDocument(reply).toJson()});
    QObject caller;
    bool answered = false;
    SessionCalls::shared()->call(
        std::make_shared<ValidateSessionService>(), &caller,
        {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}}, [&answered](const QVariant &) { answered = true; },
        [&answered](const Error &) { answered = true; });
    // Success and error both set the flag: true means that the call came to an end, not that it
    // succeeded.
    const bool heard = waitFor([&answered] { return answered; });
    // Replaced before returning, also when nothing was heard, so the prepared seconds do not stay
    // set for later session checks.
    server().setFault("POST", check, {});
    return heard;
}
