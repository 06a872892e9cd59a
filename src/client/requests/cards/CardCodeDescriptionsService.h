#pragma once

#include "client/core/Service.h"

// The table of card transaction codes and what they mean.
class CardCodeDescriptionsService : public Service
{
public:
    CardCodeDescriptionsService();
};
