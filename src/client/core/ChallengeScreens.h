#pragma once

#include "client/core/Quillon.h"

#include <memory>
#include <optional>

class CallKey;
class ChallengeWrapper;
class Error;
class QObject;
class RestService;

// The screens that answer a reply's second-factor challenge (the challenges' presenter implements it), so that the
// request pipeline hands a challenge on without knowing its screens. The call's key names them.
class ChallengeScreens
{
public:
    virtual ~ChallengeScreens() = default;

    // Shows the screen of the challenge's type over the call's context, handed the challenge and the interrupted call
    // (its key and callbacks): the answer's outcome becomes the call's. The error that ends the call when it cannot be
    // shown: the context is not a screen, or no screen answers the type.
    virtual std::optional<Error> show(QObject *context, const std::shared_ptr<ChallengeWrapper> &challenge,
                                      const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                                      const Quillon::Success &success, const Quillon::Failure &failure) = 0;
};
