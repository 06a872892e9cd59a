#pragma once

#include "client/core/Service.h"

// The customer's prepaid-card top-up requests.
class CardLirraRequestsService : public Service
{
public:
    CardLirraRequestsService();
};
