#include "features/RegisterFeatures.h"

#include "features/accounts/RegisterAccounts.h"
#include "features/messages/RegisterMessages.h"

void registerFeatureScreens()
{
    registerAccountsScreens();
    registerMessagesScreens();
}
