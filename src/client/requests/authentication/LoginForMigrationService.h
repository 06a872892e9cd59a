#pragma once

#include "client/requests/authentication/SessionLoginService.h"

// The login of a customer coming from the bank's earlier system. It never remembers the device.
class LoginForMigrationService : public SessionLoginService
{
public:
    LoginForMigrationService(const QString &username, const QString &password);
};
