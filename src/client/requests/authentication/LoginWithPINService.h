#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// The quick login with the PIN on a device associated with the customer.
class LoginWithPINService : public SessionLoginService
{
public:
    explicit LoginWithPINService(const QString &pin);
};
