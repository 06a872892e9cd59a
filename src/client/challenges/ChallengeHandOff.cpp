#include "client/challenges/ChallengeHandOff.h"

#include "client/challenges/ChallengeResponseService.h"
#include "client/challenges/ChallengeScreenFactory.h"
#include "client/challenges/ChallengeViewController.h"
#include "client/challenges/ChallengeWrapper.h"
#include "platform/Error.h"
#include "platform/views/NavigationController.h"

namespace {

constexpr qint64 implicitChallengeType = 4;

Error notShown(const QString &description)
{
    return Error(RestService::errorDomain, RestService::ChallengeNotShown, description);
}

} // namespace

std::optional<Error> ChallengeHandOff::handOver(const QJsonValue &challenge,
                                                const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                                                const RestService::Success &success,
                                                const RestService::Failure &failure, const ProgressBlock &progress,
                                                QObject *context)
{
    auto wrapper = BaseWrapper::parse<ChallengeWrapper>(challenge);
    if (!wrapper)
        wrapper = std::make_shared<ChallengeWrapper>();

    if (wrapper->typeId == implicitChallengeType) {
        auto answer = std::make_shared<ChallengeResponseService>(interrupted, wrapper->challengeId, QStringLiteral(""));
        answer->execute(key, success, failure, progress, context);
        return std::nullopt;
    }

    auto *executingVC = qobject_cast<ViewController *>(context);
    if (!executingVC)
        return notShown(
            QStringLiteral("The request needs a second-factor confirmation but was not run from a screen."));
    ChallengeScreenFactory *factory = ChallengeScreenFactory::installed();
    ChallengeViewController *screen =
        factory ? factory->instantiateViewController(QStringLiteral("challenge-type%1").arg(wrapper->typeId)) : nullptr;
    if (!screen)
        return notShown(
            QStringLiteral("There is no screen for the second-factor challenge of type %1.").arg(wrapper->typeId));

    screen->setWrapper(wrapper);
    screen->setParentVc(executingVC);
    screen->setSucessBlock(success);
    screen->setFailureBlock(failure);
    screen->setParentService(interrupted, key);
    if (NavigationController *navigation = executingVC->navigationController())
        navigation->pushViewController(screen, true);
    else
        executingVC->presentViewController(screen, true);
    return std::nullopt;
}
