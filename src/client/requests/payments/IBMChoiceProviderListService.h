#pragma once

#include "client/core/Service.h"

// The MultiChoice providers: the whole reply, whose "data.servicesList" holds their names.
class IBMChoiceProviderListService : public Service
{
public:
    IBMChoiceProviderListService();
};
