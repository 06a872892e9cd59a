#include "client/requests/profile/FinishMigrationService.h"

FinishMigrationService::FinishMigrationService(const QString &newPassword)
    : Service({.method = POST,
               .path = QStringLiteral("migration/setPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.MigrationPassword.Msg")})
{
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
