/*
 * Sends a channel's id with the state it should end in, not an order to flip it, so a repeat asks
 * for the same result.
 */
#include "client/requests/profile/ChannelToggleService.h"

ChannelToggleService::ChannelToggleService(const QString &channelId, bool state)
    : Service({.method = PUT,
               .path = QStringLiteral("channels/toggle"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("id"), channelId, Required);
    setBodyField(QStringLiteral("state"), state);
}
