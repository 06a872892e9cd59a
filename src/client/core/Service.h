#pragma once

#include "client/core/RestService.h"

// The direct base of every endpoint class: every request also says which app sends it ("clientApp" and
// "appVersion" in its query).
class Service : public RestService
{
public:
    explicit Service(Descriptor descriptor);
};
