#pragma once

#include "client/core/Service.h"

// The server's side menu, a list of MenuWrapper.
class GetMenuService : public Service
{
public:
    GetMenuService();
};
