#pragma once

#include "client/core/Service.h"

// Asks whether the session is still alive; the reply also resets the session clock.
class ValidateSessionService : public Service
{
public:
    ValidateSessionService()
        : Service(
            {.method = POST, .path = QStringLiteral("authentication/validate"), .token = true, .repeatHarmless = true})
    {
    }
};
