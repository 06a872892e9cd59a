#pragma once

#include "client/core/Service.h"

// Turns one banking channel on or off. Without a channel the call fails before anything is sent. Answers the
// whole reply.
class ChannelToggleService : public Service
{
public:
    ChannelToggleService(const QString &channelId, bool state);
};
