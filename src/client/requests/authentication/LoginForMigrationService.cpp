/*
 * Logs in with user name and password alone; as no PIN is set, m_rememberMe stays false and
 * remembersDevice answers false.
 */
#include "client/requests/authentication/LoginForMigrationService.h"

LoginForMigrationService::LoginForMigrationService(const QString &username, const QString &password)
    : SessionLoginService({.path = QStringLiteral("migration/login"), .encoder = Json})
{
    setBodyField(QStringLiteral("username"), username);
    setBodyField(QStringLiteral("password"), password);
}
