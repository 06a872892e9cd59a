/*
 * Shows the challenge screen for a type on top of the screen that ran the request. The caller's
 * prepare function fills the screen in before it appears, and failures come back as an error
 * instead of being shown.
 */
#include "client/challenges/ChallengePresenter.h"

#include "client/challenges/ChallengeViewController.h"
#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/views/NavigationController.h"

ChallengePresenter::~ChallengePresenter() = default;

std::optional<Error> ChallengePresenter::present(QObject *context, qint64 typeId,
                                                 const std::function<void(ChallengeViewController &screen)> &prepare)
{
    // The cast also gives null for a null context, so both cases end in the error below.
    auto *executingVC = qobject_cast<ViewController *>(context);
    if (!executingVC)
        return Error(RestService::errorDomain, RestService::ChallengeNotShown,
                     QStringLiteral("The request needs a second-factor confirmation but was not run from a screen."));
    // The identifier is built from the type: 2 asks for "challenge-type2".
    ChallengeViewController *screen = instantiateViewController(QStringLiteral("challenge-type%1").arg(typeId));
    if (!screen)
        return noScreen(typeId);

    screen->setParentVc(executingVC);
    // Runs before the push, so the screen has its data and callbacks by the time it loads.
    prepare(*screen);
    if (NavigationController *navigation = executingVC->navigationController())
        navigation->pushViewController(screen, true);
    else
        executingVC->presentViewController(screen, true);
    return std::nullopt;
}

Error ChallengePresenter::noScreen(qint64 typeId)
{
    return Error(RestService::errorDomain, RestService::ChallengeNotShown,
                 QStringLiteral("There is no screen for the second-factor challenge of type %1.").arg(typeId));
}
