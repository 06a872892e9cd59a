#include "features/RegisterFeatures.h"

#include "features/accounts/RegisterAccounts.h"
#include "features/approvals/RegisterApprovals.h"

void registerFeatureScreens()
{
    registerAccountsScreens();
    registerApprovalsScreens();
}
