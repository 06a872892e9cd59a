#pragma once

#include "client/core/Service.h"

class Decimal;

// Moves an amount out of a term deposit (the source) into another account; a MobilizeDepositResponse.
class MobilizeDepositService : public Service
{
public:
    MobilizeDepositService(const QString &sourceAccId, const QString &targetAccountId, const Decimal &amount);
};
