#include "client/challenges/ResendChallengeService.h"

ResendChallengeService::ResendChallengeService(const QString &challengeId)
{
    setField(bodyParameters(), QStringLiteral("challengeId"), challengeId);
}
