#pragma once

#include "client/core/Service.h"

// Disables the mobile channel ("2"). Answers the whole reply.
class DeactivateChannelService : public Service
{
public:
    DeactivateChannelService();
};
