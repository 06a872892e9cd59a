#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// Associates this device with the logged-in customer and the PIN of later quick logins, by the device's vendor
// identifier and a fresh nonce the caller makes. It runs within the customer's session, which its reply renews.
class AssociateDeviceService : public SessionLoginService
{
public:
    AssociateDeviceService(const QString &username, const QString &password, const QString &pin,
                           const QString &vendorIdentifier, quint32 nonce);

    bool renewsSession() const override { return true; }
};
