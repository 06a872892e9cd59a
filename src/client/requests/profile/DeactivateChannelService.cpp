/*
 * Posts a fixed channel id to the disable path, so callers choose nothing; the descriptor marks a
 * repeat as harmless.
 */
#include "client/requests/profile/DeactivateChannelService.h"

DeactivateChannelService::DeactivateChannelService()
    : Service({.method = POST,
               .path = QStringLiteral("channels/disable"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("id"), QStringLiteral("2"));
}
