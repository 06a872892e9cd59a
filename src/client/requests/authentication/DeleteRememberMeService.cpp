/*
 * POSTs the device's token in the body as "token"; the descriptor does not ask for the session's
 * token.
 */
#include "client/requests/authentication/DeleteRememberMeService.h"

DeleteRememberMeService::DeleteRememberMeService(const QString &deviceToken)
    : Service(
        {.method = POST, .path = QStringLiteral("authentication/invalidateRememberMeLogin"), .repeatHarmless = true})
{
    setBodyField(QStringLiteral("token"), deviceToken);
}
