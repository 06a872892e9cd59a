/*
 * Describes a JSON POST that carries the session's token and names the challenge by id, declared
 * harmless to repeat.
 */
#include "client/challenges/ResendChallengeService.h"

ResendChallengeService::ResendChallengeService(const QString &challengeId)
    : Service({.method = POST,
               .path = QStringLiteral("challenge/reSend"),
               .token = true,
               .encoder = Json,
               .repeatHarmless = true})
{
    setBodyField(QStringLiteral("challengeId"), challengeId);
}
