#include "client/requests/authentication/LoginWithPINService.h"

#include "client/session/TokenManager.h"

#include <QRandomGenerator>

LoginWithPINService::LoginWithPINService(const QString &pin)
{
    m_rememberMe = !pin.isEmpty();
    bodyParameters().insert(QStringLiteral("deviceIdentifier"), TokenManager::vendorIdentifier());
    setField(bodyParameters(), QStringLiteral("pin"), pin);
    bodyParameters().insert(QStringLiteral("nonce"), QRandomGenerator::system()->generate());
    setField(bodyParameters(), QStringLiteral("deviceToken"), TokenManager::token());
}
