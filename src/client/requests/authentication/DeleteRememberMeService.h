#pragma once

#include "client/core/Service.h"

// Tells the server to forget the remembered device; takes the device token stored when it is made.
class DeleteRememberMeService : public Service
{
public:
    DeleteRememberMeService();
};
