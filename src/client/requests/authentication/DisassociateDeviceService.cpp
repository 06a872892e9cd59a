#include "client/requests/authentication/DisassociateDeviceService.h"

#include "client/session/TokenManager.h"

DisassociateDeviceService::DisassociateDeviceService()
    : Service({.method = POST,
               .path = QStringLiteral("authentication/disassociateDevice"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("deviceToken"), TokenManager::token());
}
