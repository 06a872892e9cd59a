#pragma once

#include "client/core/Service.h"

// An account's extract as PDF bytes, for the filters given (sent as the query); a reply that is no PDF fails.
class AccountExtractService : public Service
{
public:
    AccountExtractService(const QString &accountNumber, const QVariantMap &filters);
};
