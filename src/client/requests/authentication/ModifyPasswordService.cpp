#include "client/requests/authentication/ModifyPasswordService.h"

ModifyPasswordService::ModifyPasswordService(const QString &newPassword, const QString &oldPassword)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/modifyPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true})
{
    setBodyField(QStringLiteral("oldPassword"), oldPassword);
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
