/*
 * Reads the channels with the session token and maps the reply's "data" to channel models.
 */
#include "client/requests/profile/ListChannelsService.h"

#include "client/models/profile/ChannelWrapper.h"

ListChannelsService::ListChannelsService()
    : Service({.path = QStringLiteral("channels"),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<ChannelWrapper>()})
{
}
