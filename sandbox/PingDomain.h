#pragma once

#include "sandbox/SandboxDomain.h"

// A tiny domain for the server's own tests: GET "ping" and POST "echo".
class PingDomain : public SandboxDomain
{
public:
    void registerRoutes(SandboxServer &server) override;
};
