/*
 * Turns a call's context back into a screen, has the factory make the challenge's screen, hands it
 * what it needs to end the interrupted call, and shows it. A returned error means that nothing was
 * shown and neither callback was handed over; with nullopt, the new screen holds both and owes the
 * call its outcome.
 */
#include "app/challenges/ChallengePresenter.h"

#include "app/challenges/ChallengeViewController.h"
#include "client/core/ChallengeHandOff.h"
#include "client/core/ChallengeWrapper.h"
#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/views/NavigationController.h"

ChallengePresenter::~ChallengePresenter() = default;

std::optional<Error> ChallengePresenter::show(QObject *context, const std::shared_ptr<ChallengeWrapper> &challenge,
                                              const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                                              const Quillon::Success &success, const Quillon::Failure &failure)
{
    auto *executingVC = qobject_cast<ViewController *>(context);
    if (!executingVC)
        return Error(RestService::errorDomain, RestService::ChallengeNotShown,
                     QStringLiteral("The request needs a second-factor confirmation but was not run from a screen."));
    ChallengeViewController *screen =
        instantiateViewController(QStringLiteral("challenge-type%1").arg(challenge->typeId));
    if (!screen)
        return ChallengeHandOff::noScreen(challenge->typeId);

    // All of this is set before the screen shows: loading its view reads the challenge and the
    // parent screen, and without the service and key no answer goes out.
    screen->setParentVc(executingVC);
    screen->setWrapper(challenge);
    screen->setSucessBlock(success);
    screen->setFailureBlock(failure);
    screen->setParentService(interrupted, key);
    if (NavigationController *navigation = executingVC->navigationController())
        navigation->pushViewController(screen, true);
    else
        executingVC->presentViewController(screen, true);
    return std::nullopt;
}
