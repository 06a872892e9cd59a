#pragma once

#include "client/core/Service.h"

class Decimal;

// Opens a term deposit of a sub-product, paid from the source account; the new account is a
// BankAccountWrapper. The duration is in days.
class CreateDPAccountService : public Service
{
public:
    CreateDPAccountService(const QString &sourceAccId, const Decimal &amount, int duration, const QString &productCode,
                           const QString &subProductCode);
};
