#pragma once

class SandboxServer;

// One area of the bank's interface (accounts, payments, ...): it declares its routes on the server.
class SandboxDomain
{
public:
    virtual ~SandboxDomain() = default;
    virtual void registerRoutes(SandboxServer &server) = 0;
};
