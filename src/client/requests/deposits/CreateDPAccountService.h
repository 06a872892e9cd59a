#pragma once

#include "client/core/Service.h"

class Decimal;

// Opens a term deposit of a sub-product, paid from the source account; the new account is a
// BankAccountWrapper. The duration is in days. A lost answer is learned from the portfolio: a deposit of the
// sub-product holding the amount, dated by the bank after this one was sent (OutcomeResolution::madeSince).
class CreateDPAccountService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString product = QStringLiteral("product");
        static inline const QString subProduct = QStringLiteral("subProduct");
        static inline const QString amount = QStringLiteral("amount");
    };

    CreateDPAccountService(const QString &sourceAccId, const Decimal &amount, int duration, const QString &productCode,
                           const QString &subProductCode);
};
