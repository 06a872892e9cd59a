#include "sandbox/SandboxRouteGroups.h"

#include "sandbox/AccountDetailRoutes.h"
#include "sandbox/AccountListRoutes.h"
#include "sandbox/AuthenticationRoutes.h"
#include "sandbox/BeneficiaryRoutes.h"
#include "sandbox/CardRoutes.h"
#include "sandbox/ChallengeRoutes.h"
#include "sandbox/DashboardRoutes.h"
#include "sandbox/DataFileRoutes.h"
#include "sandbox/DepositRoutes.h"
#include "sandbox/ExchangeRoutes.h"
#include "sandbox/FavoriteRoutes.h"
#include "sandbox/MenuRoutes.h"
#include "sandbox/MessageRoutes.h"
#include "sandbox/MovementRoutes.h"
#include "sandbox/OperationRoutes.h"
#include "sandbox/PaymentRoutes.h"
#include "sandbox/ProfileRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StatementRoutes.h"
#include "sandbox/TransferRoutes.h"

// The clock's closure holds its own reference to the bank, which keeps the bank alive as long as
// the closure exists, and it asks for the time at each call, so a clock moved later takes effect.
// The bank must not be null.
void SandboxRouteGroups::registerAll(SandboxServer &server, const std::shared_ptr<SandboxBank> &bank)
{
    // The replies' Date reads the clock the bank dates its records by, which tests move.
    server.setClock([bank] { return bank->sessions().now(); });
    // Each group passes to the server as a unique_ptr, and nothing here keeps hold of it. The
    // order of these lines can matter: between two fitting patterns with equally many
    // placeholders, SandboxRouter::match takes the one added first.
    server.addRoutes(std::make_unique<AuthenticationRoutes>(bank));
    server.addRoutes(std::make_unique<ChallengeRoutes>(bank));
    server.addRoutes(std::make_unique<AccountListRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<AccountDetailRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<CardRoutes>(bank));
    server.addRoutes(std::make_unique<DataFileRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<PaymentRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<OperationRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<MovementRoutes>(bank));
    server.addRoutes(std::make_unique<StatementRoutes>(bank));
    server.addRoutes(std::make_unique<DashboardRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<TransferRoutes>(bank));
    server.addRoutes(std::make_unique<BeneficiaryRoutes>(bank));
    server.addRoutes(std::make_unique<FavoriteRoutes>(bank));
    server.addRoutes(std::make_unique<DepositRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<ExchangeRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<ProfileRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<MenuRoutes>(bank, server.dataDirectory()));
    server.addRoutes(std::make_unique<MessageRoutes>(bank, server.dataDirectory()));
}
