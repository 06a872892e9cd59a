#pragma once

#include "client/core/Service.h"

// The customer's alerts, a list of AlertWrapper.
class ListAlerts : public Service
{
public:
    ListAlerts();
};
