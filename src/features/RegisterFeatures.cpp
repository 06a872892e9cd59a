/*
 * Passes one SessionCalls to each feature's own registration function, in turn. A new feature
 * joins by its header and a call here, with the same reference.
 */
#include "features/RegisterFeatures.h"

#include "features/accounts/RegisterAccounts.h"
#include "features/approvals/RegisterApprovals.h"
#include "features/cards/RegisterCards.h"
#include "features/messages/RegisterMessages.h"
#include "features/payments/RegisterPayments.h"
#include "features/transfers/RegisterTransfers.h"

void registerFeatureScreens(SessionCalls &calls)
{
    registerAccountsScreens(calls);
    registerMessagesScreens(calls);
    registerTransfersScreens(calls);
    registerApprovalsScreens(calls);
    registerPaymentsScreens(calls);
    registerCardsScreens(calls);
}
