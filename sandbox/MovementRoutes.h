#pragma once

#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessions.h"

#include <memory>

class SandboxBank;

// An account's movements from the shared ledger, for accounts of the session's access group:
//   GET "accounts/{accountId}/movements": pages of 20, newest first, by cursor: the last row's
//     "releaseDatePosition" and "orderNumberPosition" name it, and the next page holds strictly older rows;
//     after the last row an empty page. Filters: "beginDate" and "endDate" (the service format, read as the
//     wall-clock time the client writes), "minValue" and "maxValue" (the amount without its sign),
//     "movementTransferType" (0 both, 1 debits, 2 credits). A cursor that names no movement, or a filter
//     that cannot be read, is refused with 400.
//   GET "accounts/{accountId}/movements/{movementId}/generic": the movement's detail document; a
//     "releaseDatePosition" that is not the movement's answers 404.
class MovementRoutes : public SandboxRoutes
{
public:
    static constexpr int pageSize = 20;

    explicit MovementRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse movements(const SandboxRequest &request, const SandboxSession &session,
                              const SandboxEnvelopeOptions &options);
    SandboxResponse movement(const SandboxRequest &request, const SandboxSession &session,
                             const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
};
