#include "client/requests/authentication/DisassociateDeviceService.h"

#include "client/session/TokenManager.h"

DisassociateDeviceService::DisassociateDeviceService()
{
    setField(bodyParameters(), QStringLiteral("deviceToken"), TokenManager::token());
}
