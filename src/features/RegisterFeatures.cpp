#include "features/RegisterFeatures.h"

#include "features/accounts/RegisterAccounts.h"
#include "features/messages/RegisterMessages.h"
#include "features/transfers/RegisterTransfers.h"
#include "features/approvals/RegisterApprovals.h"

void registerFeatureScreens()
{
    registerAccountsScreens();
    registerMessagesScreens();
    registerTransfersScreens();
    registerApprovalsScreens();
}
