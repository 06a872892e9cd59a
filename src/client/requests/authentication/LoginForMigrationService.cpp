#include "client/requests/authentication/LoginForMigrationService.h"

LoginForMigrationService::LoginForMigrationService(const QString &username, const QString &password)
{
    setField(bodyParameters(), QStringLiteral("username"), username);
    setField(bodyParameters(), QStringLiteral("password"), password);
}
