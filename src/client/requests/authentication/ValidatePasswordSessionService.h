#pragma once

#include "client/core/Service.h"

// Checks the logged-in customer's password.
class ValidatePasswordSessionService : public Service
{
public:
    explicit ValidatePasswordSessionService(const QString &password);
};
