#pragma once

#include "sandbox/SandboxRoutes.h"

// A tiny domain for the server's own tests: GET "ping" and POST "echo".
class PingRoutes : public SandboxRoutes
{
public:
    void registerRoutes(SandboxServer &server) override;
};
