#include "features/accounts/screens/SessionBranches.h"

#include "app/base/GenericViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/requests/exchange/BranchListService.h"
#include "platform/Error.h"

bool SessionBranches::load(GenericViewController *screen, bool pressed, const Loaded &loaded,
                           const std::function<void()> &ended)
{
    NVSessionManager *session = NVSessionManager::sharedManager();
    if (!session->branches.isEmpty()) {
        loaded(session->branches);
        return false;
    }
    screen->call(
        std::make_shared<BranchListService>(),
        [loaded, ended](const QVariant &result) {
            const auto branches = ResultModels::listOf<BankBranchWrapper>(result);
            NVSessionManager::sharedManager()->branches = branches;
            loaded(branches);
            ended();
        },
        [ended](const Error &) { ended(); },
        // Asked for by the customer, the failure is told; loaded ahead, it is not.
        {.telling = pressed ? GenericViewController::Telling{} : GenericViewController::sessionCodesOnly()});
    return true;
}
