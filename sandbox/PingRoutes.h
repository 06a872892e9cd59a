#pragma once

#include "sandbox/SandboxRoutes.h"

// A tiny route group for the server's own tests: GET "ping" and POST "echo".
class PingRoutes : public SandboxRoutes
{
public:
    void registerRoutes(SandboxServer &server) override;
};
