#pragma once

#include <memory>

class SandboxBank;
class SandboxServer;

// The route groups of the stand-in bank, registered in one place for its executable, the tests and the
// benchmarks: a new group is one line in registerAll.
namespace SandboxRouteGroups {

// Adds every group to the server, all sharing the bank's state; the read-only endpoints are served from the
// server's data folder. The test-only PingRoutes is not among them.
void registerAll(SandboxServer &server, const std::shared_ptr<SandboxBank> &bank);

} // namespace SandboxRouteGroups
