#include "client/requests/authentication/DeleteRememberMeService.h"

#include "client/session/TokenManager.h"

DeleteRememberMeService::DeleteRememberMeService()
    : Service({.method = POST, .path = QStringLiteral("authentication/invalidateRememberMeLogin")})
{
    setBodyField(QStringLiteral("token"), TokenManager::token());
}
