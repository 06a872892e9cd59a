#pragma once

class SandboxServer;

// A route group: one area of the bank's interface (accounts, payments, ...), which declares its routes on the
// server. SandboxRouteGroups::registerAll adds every group.
class SandboxRoutes
{
public:
    virtual ~SandboxRoutes() = default;
    virtual void registerRoutes(SandboxServer &server) = 0;
};
