#pragma once

#include "client/core/Service.h"

// Ends the association of this device, named by its token, with the logged-in customer.
class DisassociateDeviceService : public Service
{
public:
    explicit DisassociateDeviceService(const QString &deviceToken);
};
