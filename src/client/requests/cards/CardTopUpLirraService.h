#pragma once

#include "client/core/Service.h"

class Decimal;

// Creates a prepaid-card top-up request from an account, for a reason, with the uploaded documents it needs.
class CardTopUpLirraService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString amount = QStringLiteral("amount");
        static inline const QString reason = QStringLiteral("reason");
        static inline const QString comments = QStringLiteral("comments");
    };

    CardTopUpLirraService(const QString &cardId, const QString &accountId, const Decimal &amount, const QString &reason,
                          const QString &additionalInfo, const QStringList &fileIds);
};
