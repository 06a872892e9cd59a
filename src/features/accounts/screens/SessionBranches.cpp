/*
 * Serves the branch list from the session's copy, or fetches it through the screen's call, keeps
 * it in the session and passes it on. The return value tells the caller whether a request is under
 * way, and so whether ended is still to come.
 */
#include "features/accounts/screens/SessionBranches.h"

#include "app/base/GenericViewController.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/requests/exchange/BranchListService.h"
#include "client/session/Session.h"
#include "platform/Error.h"

bool SessionBranches::load(GenericViewController *screen, bool pressed, const Loaded &loaded,
                           const std::function<void()> &ended)
{
    // An empty list counts as not loaded, so after a reply without branches the next load asks
    // again.
    if (screen->session() && !screen->session()->branches().isEmpty()) {
        loaded(screen->session()->branches());
        return false;
    }
    screen->call(
        std::make_shared<BranchListService>(),
        [screen, loaded, ended](const QVariant &result) {
            const auto branches = ResultModels::listOf<BankBranchWrapper>(result);
            // Stored before loaded runs, so a callback that reads the session finds the new list.
            screen->session()->setBranches(branches);
            loaded(branches);
            ended();
        },
        [ended](const Error &) { ended(); },
        // Asked for by the customer, the failure is told; loaded ahead, it is not.
        {.telling = pressed ? GenericViewController::Telling{} : GenericViewController::sessionCodesOnly()});
    return true;
}
