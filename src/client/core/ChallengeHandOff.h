#pragma once

#include "client/core/RestService.h"

#include <optional>

class Error;
class QJsonValue;

// Hands a reply's second-factor challenge to its answer. Type 4 is answered at once with "", any other type
// by its screen, which the key's challenge screens show over the call's context. The answer's outcome becomes
// the interrupted call's.
namespace ChallengeHandOff {

// The error that ends the interrupted call when the challenge cannot be shown: the context is not a screen, or no
// screen answers its type. The key is the interrupted call's: the answer runs as part of that call.
std::optional<Error> handOver(const QJsonValue &challenge, const std::shared_ptr<RestService> &interrupted,
                              const CallKey &key, const RestService::Success &success,
                              const RestService::Failure &failure, const ProgressBlock &progress, QObject *context);
// The error of a challenge that no screen answers.
Error noScreen(qint64 typeId);

} // namespace ChallengeHandOff
