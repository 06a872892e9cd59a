#include "client/requests/authentication/DeleteRememberMeService.h"

#include "client/session/TokenManager.h"

DeleteRememberMeService::DeleteRememberMeService()
{
    setField(bodyParameters(), QStringLiteral("token"), TokenManager::token());
}
