#include "support/AppFixture.h"

#include "app/session/NVSessionManager.h"
#include "app/shell/AppStartup.h"
#include "client/session/MemorySecureStore.h"
#include "features/RegisterFeatures.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/Window.h"
#include "support/ManualSessionClock.h"

#include <QDeadlineTimer>
#include <QTest>

AppFixture::AppFixture()
{
    ViewAnimation::setInstant(true);
    registerFeatureScreens();
}

AppFixture::~AppFixture()
{
    NVSessionManager::sharedManager()->endSession();
    m_window.reset();
}

void AppFixture::reset()
{
    NVSessionManager *session = NVSessionManager::sharedManager();
    session->endSession();
    session->setManager(nullptr);
    m_window.reset();
    m_sandbox.reset();
    auto clock = std::make_unique<ManualSessionClock>();
    m_appClock = clock.get();
    session->setSessionClock(std::move(clock));
    m_store = std::make_shared<MemorySecureStore>();
    restart();
}

void AppFixture::restart()
{
    m_window.reset();
    m_window = AppStartup::start(m_store);
}

bool AppFixture::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

int AppFixture::requestsTo(const QString &path)
{
    int count = 0;
    for (const SandboxRequest &request : m_sandbox.server().journal())
        count += request.path == path;
    return count;
}
