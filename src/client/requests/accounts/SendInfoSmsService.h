#pragma once

#include "client/core/Service.h"

// Sends an account's details by SMS; answers the whole reply. Without a phone number the call
// fails before anything is sent.
class SendInfoSmsService : public Service
{
public:
    SendInfoSmsService(const QString &accountId, const QString &phoneNumber);
};
