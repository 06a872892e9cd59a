#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// Associates this device with the logged-in customer and the PIN of later quick logins. Each request
// carries a fresh nonce, which is also kept in the settings under "nonce".
class AssociateDeviceService : public SessionLoginService
{
public:
    static inline const QString nonceKey = QStringLiteral("nonce");

    AssociateDeviceService(const QString &username, const QString &password, const QString &pin);
};
