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
    std::make_shared<BranchListService>()->executeResponse(
        screen->weakly([loaded, ended](const QVariant &result) {
            const auto branches = ResultModels::listOf<BankBranchWrapper>(result);
            NVSessionManager::sharedManager()->branches = branches;
            loaded(branches);
            ended();
        }),
        // Asked for by the customer, the failure is told by the screen; loaded ahead, it is not.
        screen->weakly([ended](const Error &) { ended(); }), pressed ? screen : nullptr);
    return true;
}
