#include "client/requests/profile/ChangePasswordService.h"

ChangePasswordService::ChangePasswordService(const QString &oldPassword, const QString &newPassword)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/modifyPassword"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               // No read tells which password the bank holds: the customer is told which to try first.
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.Password.Msg"),
               .repeatUnasked = true})
{
    setBodyField(QStringLiteral("oldPassword"), oldPassword);
    setBodyField(QStringLiteral("newPassword"), newPassword);
}
