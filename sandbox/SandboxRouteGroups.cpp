#include "sandbox/SandboxRouteGroups.h"

#include "sandbox/AccountListRoutes.h"
#include "sandbox/AuthenticationRoutes.h"
#include "sandbox/CardRoutes.h"
#include "sandbox/ChallengeRoutes.h"
#include "sandbox/DataFileRoutes.h"
#include "sandbox/DepositRoutes.h"
#include "sandbox/ExchangeRoutes.h"
#include "sandbox/SandboxServer.h"

void SandboxRouteGroups::registerAll(SandboxServer &server, const std::shared_ptr<SandboxBank> &bank)
{
    server.addRoutes(std::make_unique<AuthenticationRoutes>(bank));
    server.addRoutes(std::make_unique<ChallengeRoutes>(bank));
    server.addRoutes(std::make_unique<AccountListRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<CardRoutes>(bank));
    server.addRoutes(std::make_unique<DataFileRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<DepositRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<ExchangeRoutes>(bank, server.dataDirectory()));
}
