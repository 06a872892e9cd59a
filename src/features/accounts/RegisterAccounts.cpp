#include "features/accounts/RegisterAccounts.h"

void registerAccountsScreens()
{
}
