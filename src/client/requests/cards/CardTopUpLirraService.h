#pragma once

#include "client/core/Service.h"

class Decimal;

// Creates a prepaid-card top-up request from an account, for a reason, with the uploaded documents it needs.
class CardTopUpLirraService : public Service
{
public:
    CardTopUpLirraService(const QString &cardId, const QString &accountId, const Decimal &amount, const QString &reason,
                          const QString &additionalInfo, const QStringList &fileIds);
};
