/*
 * Decides how an interrupted request gets its second-factor answer. One challenge type is answered
 * directly by a ChallengeResponseService; the others go to a screen from the key's presenter,
 * which receives the request and its callbacks. An empty return means the challenge was handed on,
 * otherwise the error says why not.
 */
#include "client/challenges/ChallengeHandOff.h"

#include "client/challenges/ChallengePresenter.h"
#include "client/challenges/ChallengeResponseService.h"
#include "client/challenges/ChallengeViewController.h"
#include "client/challenges/ChallengeWrapper.h"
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
    // An unreadable challenge becomes a default wrapper, so the type can be read below without a
    // null check.
    if (!wrapper)
        wrapper = std::make_shared<ChallengeWrapper>();

    if (wrapper->typeId == implicitChallengeType) {
        auto answer = std::make_shared<ChallengeResponseService>(interrupted, wrapper->challengeId, QStringLiteral(""));
        answer->execute(key, success, failure, progress, context);
        return std::nullopt;
    }

    ChallengePresenter *presenter = key.challengePresenter();
    if (!presenter)
        return ChallengePresenter::noScreen(wrapper->typeId);
    // Capturing by reference holds because present runs this function before it returns.
    return presenter->present(context, wrapper->typeId, [&](ChallengeViewController &screen) {
        screen.setWrapper(wrapper);
        screen.setSucessBlock(success);
        screen.setFailureBlock(failure);
        screen.setParentService(interrupted, key);
    });
}
