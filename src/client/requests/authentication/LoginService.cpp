/*
 * Builds either of two logins, by user name or by remembered device, on the session record request
 * of the base class.
 */
#include "client/requests/authentication/LoginService.h"

#include "client/models/session/SessionWrapper.h"

LoginService::LoginService(const QString &username, const QString &password, const QString &rememberedDeviceId)
    : SessionLoginService({.path = QStringLiteral("authentication")})
{
    // An empty identifier leaves out both device fields below, not just "deviceId".
    m_rememberMe = !rememberedDeviceId.isEmpty();
    setBodyField(QStringLiteral("username"), username);
    setBodyField(QStringLiteral("password"), password);
    if (m_rememberMe) {
        setBodyField(QStringLiteral("rememberMe"), QStringLiteral("true"));
        setBodyField(QStringLiteral("deviceId"), rememberedDeviceId);
    }
}

LoginService::LoginService(const DeviceToken &deviceToken, const QString &password)
    : SessionLoginService({.path = QStringLiteral("authentication/rememberMeLogin"), .encoder = Json})
{
    setBodyField(QStringLiteral("token"), deviceToken.value);
    setBodyField(QStringLiteral("deviceId"), deviceToken.deviceId);
    setBodyField(QStringLiteral("password"), password);
}

// Goes by the reply alone, as the login by device token leaves m_rememberMe false and may still
// receive a token to keep. Unlike in the base class, an empty token counts as none.
bool LoginService::remembersDevice(const SessionWrapper &session) const
{
    return !session.deviceToken.isEmpty();
}
