#include "sandbox/SandboxRouteGroups.h"

#include "sandbox/AccountListRoutes.h"
#include "sandbox/AuthenticationRoutes.h"
#include "sandbox/BeneficiaryRoutes.h"
#include "sandbox/CardRoutes.h"
#include "sandbox/ChallengeRoutes.h"
#include "sandbox/DataFileRoutes.h"
#include "sandbox/FavoriteRoutes.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/TransferRoutes.h"

void SandboxRouteGroups::registerAll(SandboxServer &server, const std::shared_ptr<SandboxBank> &bank)
{
    server.addRoutes(std::make_unique<AuthenticationRoutes>(bank));
    server.addRoutes(std::make_unique<ChallengeRoutes>(bank));
    server.addRoutes(std::make_unique<AccountListRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<CardRoutes>(bank));
    server.addRoutes(std::make_unique<DataFileRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<TransferRoutes>(bank));
    server.addRoutes(std::make_unique<BeneficiaryRoutes>(bank));
    server.addRoutes(std::make_unique<FavoriteRoutes>(bank));
}
