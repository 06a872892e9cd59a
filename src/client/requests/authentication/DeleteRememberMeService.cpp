#include "client/requests/authentication/DeleteRememberMeService.h"

#include "client/core/TokenManager.h"

DeleteRememberMeService::DeleteRememberMeService()
{
    setField(bodyParameters(), QStringLiteral("token"), TokenManager::token());
}
