#pragma once

#include "client/core/Service.h"

// Ends the session on the server. A DELETE: the token travels in the URL, and there is no body.
class LogoutService : public Service
{
public:
    LogoutService() : Service({.method = DELETE, .path = QStringLiteral("authentication"), .token = true}) {}
};
