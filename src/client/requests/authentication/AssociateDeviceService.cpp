/*
 * Sends the customer's user name and password together with the base class's PIN fields;
 * setPinFields also notes that the device is to be remembered, unless the PIN is empty.
 */
#include "client/requests/authentication/AssociateDeviceService.h"

AssociateDeviceService::AssociateDeviceService(const QString &username, const QString &password, const QString &pin,
                                               const QString &vendorIdentifier, quint32 nonce)
    : SessionLoginService({.path = QStringLiteral("authentication/associateDevice"), .token = true, .encoder = Json})
{
    setBodyField(QStringLiteral("username"), username);
    setBodyField(QStringLiteral("password"), password);
    setPinFields(pin, vendorIdentifier, nonce);
}
