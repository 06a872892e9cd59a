#pragma once

#include "client/core/Service.h"

// Asks the bank to send an operation's receipt by e-mail. The address and the subject are required: without
// either the call fails before anything is sent.
class RequestEmailReceiptService : public Service
{
public:
    RequestEmailReceiptService(const QString &identifier, const QString &email, const QString &subject);
};
