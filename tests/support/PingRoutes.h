#pragma once

#include "sandbox/SandboxRoutes.h"

// A tiny route group for the server's own tests, which the stand-in bank does not serve: GET "ping" and POST
// "echo".
class PingRoutes : public SandboxRoutes
{
public:
    void registerRoutes(SandboxServer &server) override;
};
