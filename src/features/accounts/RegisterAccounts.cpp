#include "features/accounts/RegisterAccounts.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/screens/AccountBalancesViewController.h"
#include "features/accounts/screens/AccountInfoDetailViewController.h"
#include "features/accounts/screens/AccountInfoViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/BankCheckViewController.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "features/accounts/screens/CheckFinancialPlanViewController.h"
#include "features/accounts/screens/ExtractsViewController.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "features/accounts/screens/GenericAccountDetailViewController.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/accounts/screens/InterestRatesViewController.h"
#include "features/accounts/screens/MovementDetailViewController.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "features/accounts/screens/NibIbanViewController.h"
#include "features/accounts/screens/OperationHistoryDetailViewController.h"

void registerAccountsScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::accountSelectorViewController,
                                     [] { return new AccountSelectorViewController; });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoViewController, [] { return new AccountInfoViewController; });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoDetailViewController,
                                     [] { return new AccountInfoDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::balancesViewController,
                                     [] { return new AccountBalancesViewController; });
    StoryboardNorvik::registerScreen(ScreenId::genericAccountDetailViewController,
                                     [] { return new GenericAccountDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::integratedPosViewController,
                                     [] { return new IntegratedPosViewController; });
    StoryboardNorvik::registerScreen(ScreenId::nibIbanViewController, [] { return new NibIbanViewController; });
    StoryboardNorvik::registerScreen(ScreenId::accMovementsListViewController,
                                     [] { return new AccountMovementsListViewController; });
    StoryboardNorvik::registerScreen(ScreenId::movementDetailViewController,
                                     [] { return new MovementDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::filtersViewController, [] { return new FiltersViewController; });
    StoryboardNorvik::registerScreen(ScreenId::movementsListViewController,
                                     [] { return new MovementsListViewController; });
    StoryboardNorvik::registerScreen(ScreenId::operationsDetailViewController,
                                     [] { return new OperationHistoryDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::extractsViewController, [] { return new ExtractsViewController; });
    StoryboardNorvik::registerScreen(ScreenId::bankCheckViewController, [] { return new BankCheckViewController; });
    StoryboardNorvik::registerScreen(ScreenId::branchesViewController, [] { return new BranchesViewController; });
    StoryboardNorvik::registerScreen(ScreenId::checkFinancialPlanViewController,
                                     [] { return new CheckFinancialPlanViewController; });
    StoryboardNorvik::registerScreen(ScreenId::interestRatesViewController,
                                     [] { return new InterestRatesViewController; });
    StoryboardNorvik::registerScreen(ScreenId::foreignCoinViewController, [] { return new ForeignCoinViewController; });
    StoryboardNorvik::registerScreen(ScreenId::foreignCoinRequestViewController,
                                     [] { return new ForeignCoinRequestViewController; });
}
