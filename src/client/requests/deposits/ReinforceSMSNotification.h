#pragma once

#include "client/requests/deposits/ReinforceNotificationService.h"

// Sends a reinforcement's notice by SMS. The phone number is required: without it nothing is sent and the
// call fails with RestService::MissingRequiredValue.
class ReinforceSMSNotification : public ReinforceNotificationService
{
public:
    ReinforceSMSNotification(const QString &identifier, const QString &phoneNumber);
};
