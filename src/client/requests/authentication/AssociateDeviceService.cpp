#include "client/requests/authentication/AssociateDeviceService.h"

#include "client/session/TokenManager.h"

#include <QRandomGenerator>
#include <QSettings>

AssociateDeviceService::AssociateDeviceService(const QString &username, const QString &password, const QString &pin)
{
    m_rememberMe = !pin.isEmpty();
    const quint32 nonce = QRandomGenerator::system()->generate();
    setField(bodyParameters(), QStringLiteral("username"), username);
    setField(bodyParameters(), QStringLiteral("password"), password);
    bodyParameters().insert(QStringLiteral("deviceIdentifier"), TokenManager::vendorIdentifier());
    setField(bodyParameters(), QStringLiteral("pin"), pin);
    bodyParameters().insert(QStringLiteral("nonce"), nonce);

    QSettings settings;
    settings.setValue(nonceKey, nonce);
    settings.sync();
}
