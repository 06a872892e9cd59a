#include "client/requests/authentication/DeleteRememberMeService.h"

#include "client/session/TokenManager.h"

DeleteRememberMeService::DeleteRememberMeService()
    : Service(
        {.method = POST, .path = QStringLiteral("authentication/invalidateRememberMeLogin"), .repeatHarmless = true})
{
    setBodyField(QStringLiteral("token"), TokenManager::token());
}
