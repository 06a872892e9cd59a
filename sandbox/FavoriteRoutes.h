#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <memory>

class SandboxBank;

// A customer's favourite operations (state: SandboxBank::transfers()): GET "favorites"; POST "favorites" makes
// one of the customer's executed operations ("operationId") a favourite under "alias" with "orderNumber"; PUT
// "favorites" gives favourite "id" another "alias"; DELETE "favorites/{identifier}". An alias may not be blank.
class FavoriteRoutes : public SandboxRoutes
{
public:
    explicit FavoriteRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse list(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse add(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options);
    SandboxResponse edit(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse remove(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
};
