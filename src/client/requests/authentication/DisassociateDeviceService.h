#pragma once

#include "client/core/Service.h"

// Ends the association of this device with the logged-in customer.
class DisassociateDeviceService : public Service
{
public:
    DisassociateDeviceService();
};
