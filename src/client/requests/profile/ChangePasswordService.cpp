#include "client/requests/profile/ChangePasswordService.h"

ChangePasswordService::ChangePasswordService(const QString &oldPassword, const QString &newPassword)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/modifyPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("oldPassword"), oldPassword);
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
