/*
 * Logs in through the shared session and waits for this delegate's success count to rise.
 */
#include "support/RecordingSessionDelegate.h"

#include "app/session/NVSessionManager.h"
#include "support/AppFixture.h"

bool RecordingSessionDelegate::logIn(const QString &user, const QString &password, bool rememberMe)
{
    NVSessionManager *session = NVSessionManager::sharedManager();
    session->setManager(this);
    // Read before the call so that earlier logins do not count: with 1 already there, the wait
    // needs 2.
    const int before = loginsOk;
    return session->performLoginWithUser(user, password, rememberMe, nullptr).isNull()
        && AppFixture::waitFor([&] { return loginsOk > before; });
}
