#include "features/accounts/RegisterAccounts.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/accounts/screens/AccountInfoDetailViewController.h"
#include "features/accounts/screens/AccountInfoViewController.h"
#include "features/accounts/screens/AccountSelectorViewController.h"

void registerAccountsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::accountSelectorViewController,
                                     [] { return new AccountSelectorViewController; });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoViewController, [] { return new AccountInfoViewController; });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoDetailViewController,
                                     [] { return new AccountInfoDetailViewController; });
}
