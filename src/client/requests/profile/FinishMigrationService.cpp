/*
 * Posts the new password of a migrated customer and borrows the profile edit's password rule, so a
 * lost answer is settled by reading the record's status instead of trying a password.
 */
#include "client/requests/profile/FinishMigrationService.h"

#include "client/requests/profile/EditProfileService.h"

FinishMigrationService::FinishMigrationService(const QString &newPassword)
    : Service({.method = POST,
               .path = QStringLiteral("migration/setPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = EditProfileService::ownPasswordResolution(QStringLiteral("MigrationPassword")),
               .repeatUnasked = true})
{
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
