#pragma once

#include "client/core/Service.h"

// The kinds of alert; answers the whole reply.
class ListAlertTypes : public Service
{
public:
    ListAlertTypes();
};
