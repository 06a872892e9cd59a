#pragma once

#include "sandbox/SandboxCustomerListRoutes.h"
#include "sandbox/SandboxFavorite.h"

#include <memory>

// A customer's favourite operations (state: SandboxBank::transfers()): GET "favorites"; POST "favorites" makes
// one of the customer's executed operations ("operationId") a favourite under "alias" with "orderNumber"; PUT
// "favorites" gives favourite "id" another "alias"; DELETE "favorites/{identifier}". An alias may not be blank.
class FavoriteRoutes : public SandboxCustomerListRoutes<SandboxFavorite>
{
public:
    explicit FavoriteRoutes(std::shared_ptr<SandboxBank> bank);

private:
    SandboxResponse add(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options) override;
    SandboxResponse edit(const SandboxRequest &request, const SandboxSession &session,
                         const SandboxEnvelopeOptions &options) override;
    QJsonObject toJson(const SandboxFavorite &favorite) const override { return favorite.toJson(); }
};
