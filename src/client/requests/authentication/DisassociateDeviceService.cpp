/*
 * POSTs the device's token as JSON; it is separate from the session's token, which the descriptor
 * asks for.
 */
#include "client/requests/authentication/DisassociateDeviceService.h"

DisassociateDeviceService::DisassociateDeviceService(const QString &deviceToken)
    : Service({.method = POST,
               .path = QStringLiteral("authentication/disassociateDevice"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("deviceToken"), deviceToken);
}
