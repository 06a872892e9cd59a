#include "client/requests/authentication/LoginWithPINService.h"

#include "client/session/TokenManager.h"

LoginWithPINService::LoginWithPINService(const QString &pin)
    : SessionLoginService({.path = QStringLiteral("authentication/loginWithPIN"), .encoder = Json})
{
    setPinFields(pin);
    setBodyField(QStringLiteral("deviceToken"), TokenManager::token());
}
