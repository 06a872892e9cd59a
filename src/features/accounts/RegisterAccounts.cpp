#include "features/accounts/RegisterAccounts.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/accounts/screens/NibIbanViewController.h"

void registerAccountsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::integratedPosViewController,
                                     [] { return new IntegratedPosViewController; });
    StoryboardNorvik::registerScreen(ScreenId::nibIbanViewController, [] { return new NibIbanViewController; });
}
