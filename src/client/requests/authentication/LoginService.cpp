#include "client/requests/authentication/LoginService.h"

#include "client/models/session/SessionWrapper.h"
#include "client/session/TokenManager.h"

LoginService::LoginService(const QString &username, const QString &password, bool rememberMe)
{
    m_rememberMe = rememberMe;
    setField(bodyParameters(), QStringLiteral("username"), username);
    setField(bodyParameters(), QStringLiteral("password"), password);
    if (rememberMe) {
        bodyParameters().insert(QStringLiteral("rememberMe"), QStringLiteral("true"));
        setField(bodyParameters(), QStringLiteral("deviceId"), TokenManager::deviceId());
    }
}

LoginService::LoginService(const DeviceToken &deviceToken, const QString &password) : m_deviceTokenLogin(true)
{
    setField(bodyParameters(), QStringLiteral("token"), deviceToken.value);
    setField(bodyParameters(), QStringLiteral("deviceId"), TokenManager::deviceId());
    setField(bodyParameters(), QStringLiteral("password"), password);
}

QString LoginService::serviceName() const
{
    return m_deviceTokenLogin ? QStringLiteral("authentication/rememberMeLogin") : QStringLiteral("authentication");
}

std::shared_ptr<HttpRequestSerializer> LoginService::requestSerializationType() const
{
    return m_deviceTokenLogin ? jsonSerializer() : Service::requestSerializationType();
}

void LoginService::rememberDevice(const SessionWrapper &session) const
{
    if (!session.deviceToken.isEmpty())
        storeDevice(session);
}
