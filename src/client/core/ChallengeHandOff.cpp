/*
 * Parses the challenge and picks its route by type: an automatic answer, which takes over all of
 * the call's callbacks, or the key's screens. No error returned means the call was handed on; an
 * error is returned to the caller here, not passed to failure.
 */
#include "client/core/ChallengeHandOff.h"

#include "client/core/ChallengeResponseService.h"
#include "client/core/ChallengeScreens.h"
#include "client/core/ChallengeWrapper.h"
#include "platform/Error.h"

namespace {

constexpr qint64 implicitChallengeType = 4;

} // namespace

std::optional<Error> ChallengeHandOff::handOver(const QJsonValue &challenge,
                                                const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                                                const RestService::Success &success,
                                                const RestService::Failure &failure, const ProgressBlock &progress,
                                                QObject *context)
{
    auto wrapper = BaseWrapper::parse<ChallengeWrapper>(challenge);
    // An unreadable challenge becomes a default wrapper, so the code below never meets a null one.
    // Its type is 0, not 4, and it goes to the screens.
    if (!wrapper)
        wrapper = std::make_shared<ChallengeWrapper>();

    if (wrapper->typeId == implicitChallengeType) {
        auto answer = std::make_shared<ChallengeResponseService>(interrupted, wrapper->challengeId, QStringLiteral(""));
        answer->execute(key, success, failure, progress, context);
        return std::nullopt;
    }

    ChallengeScreens *screens = key.challengeScreens();
    // A key without screens ends as a type without a screen does, with ChallengeNotShown.
    if (!screens)
        return noScreen(wrapper->typeId);
    return screens->show(context, wrapper, interrupted, key, success, failure);
}

Error ChallengeHandOff::noScreen(qint64 typeId)
{
    return Error(RestService::errorDomain, RestService::ChallengeNotShown,
                 QStringLiteral("There is no screen for the second-factor challenge of type %1.").arg(typeId));
}
