#pragma once

class SandboxServer;

// One area of the bank's interface (accounts, payments, ...): it declares its routes on the server.
class SandboxRoutes
{
public:
    virtual ~SandboxRoutes() = default;
    virtual void registerRoutes(SandboxServer &server) = 0;
};
