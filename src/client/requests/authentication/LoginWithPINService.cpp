/*
 * Logs in with the PIN fields of the base class and the device's token.
 */
#include "client/requests/authentication/LoginWithPINService.h"

#include <QRandomGenerator>

LoginWithPINService::LoginWithPINService(const QString &pin, const QString &deviceToken,
                                         const QString &vendorIdentifier)
    : SessionLoginService({.path = QStringLiteral("authentication/loginWithPIN"), .encoder = Json})
{
    // The nonce is drawn from the system's generator once per object, so each new login request
    // draws its own.
    setPinFields(pin, vendorIdentifier, QRandomGenerator::system()->generate());
    setBodyField(QStringLiteral("deviceToken"), deviceToken);
}
