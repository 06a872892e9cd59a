#pragma once

#include "client/core/Service.h"

// Asks the server to send a challenge's code again (the SMS challenge). The reply comes back as decoded.
class ResendChallengeService : public Service
{
public:
    explicit ResendChallengeService(const QString &challengeId);
};
