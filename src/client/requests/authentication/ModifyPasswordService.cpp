/*
 * Replaces the customer's password. As the request is marked unsafe to repeat, it carries the
 * password resolution that EditProfileService builds, here under "FirstLoginPassword".
 */
#include "client/requests/authentication/ModifyPasswordService.h"

#include "client/requests/profile/EditProfileService.h"

// The new password comes first and both are strings, so swapped arguments would compile.
ModifyPasswordService::ModifyPasswordService(const QString &newPassword, const QString &oldPassword)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/modifyPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .resolution = EditProfileService::ownPasswordResolution(QStringLiteral("FirstLoginPassword")),
               .repeatUnasked = true})
{
    setBodyField(QStringLiteral("oldPassword"), oldPassword);
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
