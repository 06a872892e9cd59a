#pragma once

#include "client/requests/deposits/ReinforceNotificationService.h"

// Sends a reinforcement's notice by e-mail. The address and the subject are required: without one of them
// nothing is sent and the call fails with RestService::MissingRequiredValue.
class ReinforceEmailNotification : public ReinforceNotificationService
{
public:
    ReinforceEmailNotification(const QString &identifier, const QString &email, const QString &subject);
};
