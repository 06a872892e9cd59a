#pragma once

#include "client/core/Service.h"

// Sends an account's details to an e-mail address; answers the whole reply. Without an address
// the call fails before anything is sent.
class SendInfoEmailService : public Service
{
public:
    SendInfoEmailService(const QString &accountId, const QString &email);
};
