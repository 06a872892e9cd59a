#pragma once

#include "client/core/Service.h"

// The banking channels, a list of ChannelWrapper.
class ListChannelsService : public Service
{
public:
    ListChannelsService();
};
