#include "features/RegisterFeatures.h"

#include "features/accounts/RegisterAccounts.h"

void registerFeatureScreens()
{
    registerAccountsScreens();
}
