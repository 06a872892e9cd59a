#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// The quick login with the PIN on a device associated with the customer, by the device's token and vendor
// identifier.
class LoginWithPINService : public SessionLoginService
{
public:
    LoginWithPINService(const QString &pin, const QString &deviceToken, const QString &vendorIdentifier);
};
