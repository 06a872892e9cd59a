#include "client/requests/authentication/LoginService.h"

#include "client/models/session/SessionWrapper.h"
#include "client/session/TokenManager.h"

LoginService::LoginService(const QString &username, const QString &password, bool rememberMe)
    : SessionLoginService({.path = QStringLiteral("authentication")})
{
    m_rememberMe = rememberMe;
    setBodyField(QStringLiteral("username"), username);
    setBodyField(QStringLiteral("password"), password);
    if (rememberMe) {
        setBodyField(QStringLiteral("rememberMe"), QStringLiteral("true"));
        setBodyField(QStringLiteral("deviceId"), TokenManager::deviceId());
    }
}

LoginService::LoginService(const DeviceToken &deviceToken, const QString &password)
    : SessionLoginService({.path = QStringLiteral("authentication/rememberMeLogin"), .encoder = Json})
{
    setBodyField(QStringLiteral("token"), deviceToken.value);
    setBodyField(QStringLiteral("deviceId"), TokenManager::deviceId());
    setBodyField(QStringLiteral("password"), password);
}

void LoginService::rememberDevice(const SessionWrapper &session) const
{
    if (!session.deviceToken.isEmpty())
        storeDevice(session);
}
