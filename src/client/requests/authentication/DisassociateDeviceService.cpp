#include "client/requests/authentication/DisassociateDeviceService.h"

#include "client/core/TokenManager.h"

DisassociateDeviceService::DisassociateDeviceService()
{
    setField(bodyParameters(), QStringLiteral("deviceToken"), TokenManager::token());
}
