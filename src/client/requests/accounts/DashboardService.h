#pragma once

#include "client/core/Service.h"

// The home screen's overview (DashboardWrapper).
class DashboardService : public Service
{
public:
    DashboardService();
};
