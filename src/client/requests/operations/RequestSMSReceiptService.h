#pragma once

#include "client/core/Service.h"

// Asks the bank to send an operation's receipt by SMS. The phone number is required: without it the call
// fails before anything is sent.
class RequestSMSReceiptService : public Service
{
public:
    RequestSMSReceiptService(const QString &identifier, const QString &phoneNumber);
};
