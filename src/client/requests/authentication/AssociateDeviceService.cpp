#include "client/requests/authentication/AssociateDeviceService.h"

#include <QSettings>

AssociateDeviceService::AssociateDeviceService(const QString &username, const QString &password, const QString &pin)
    : SessionLoginService({.path = QStringLiteral("authentication/associateDevice"), .token = true, .encoder = Json})
{
    setBodyField(QStringLiteral("username"), username);
    setBodyField(QStringLiteral("password"), password);
    const quint32 nonce = setPinFields(pin);

    QSettings settings;
    settings.setValue(nonceKey, nonce);
    settings.sync();
}
