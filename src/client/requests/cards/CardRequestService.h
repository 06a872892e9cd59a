#pragma once

#include "client/core/Service.h"

// Asks the bank for a new card on an account; the whole reply.
class CardRequestService : public Service
{
public:
    CardRequestService(const QString &cardType, const QString &accountNumber, const QString &cardHolderName,
                       const QString &branchId);
};
