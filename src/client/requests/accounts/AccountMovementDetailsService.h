#pragma once

#include "client/core/Service.h"

// The detail document of one movement (GenericDetailWrapper), found by the movement's identifier and its
// cursor parts: releaseDatePosition as the service date format writes it, orderNumberPosition as received.
class AccountMovementDetailsService : public Service
{
public:
    AccountMovementDetailsService(const QString &accountId, const QString &movementId,
                                  const QString &releaseDatePosition, const QString &orderNumberPosition);
};
