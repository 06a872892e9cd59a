/*
 * Binds each identifier of the accounts screens to a small factory that builds the matching view
 * controller. StoryboardNorvik is handed an identifier and a lambda, so registering constructs no
 * screen: one is made when its lambda runs, and each run makes a new object. All the lambdas refer
 * to the same SessionCalls, which every screen takes in its constructor. No registration uses the
 * result of another.
 */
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

// The lambdas capture calls by reference, so the SessionCalls passed in must outlive the last run
// of any of them. An object local to a caller that returns earlier would leave the factories with
// a dangling reference.
void registerAccountsScreens(SessionCalls &calls)
{
    // The lambda returns a plain pointer from new and passes no parent, so the lifetime of the
    // screen is up to whoever runs the factory. The same holds for the registrations below.
    StoryboardNorvik::registerScreen(ScreenId::accountSelectorViewController,
                                     [&calls] { return new AccountSelectorViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoViewController,
                                     [&calls] { return new AccountInfoViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::accountInfoDetailViewController,
                                     [&calls] { return new AccountInfoDetailViewController(calls); });
    // The identifier is shorter than the class name here: balancesViewController builds an
    // AccountBalancesViewController.
    StoryboardNorvik::registerScreen(ScreenId::balancesViewController,
                                     [&calls] { return new AccountBalancesViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::genericAccountDetailViewController,
                                     [&calls] { return new GenericAccountDetailViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::integratedPosViewController,
                                     [&calls] { return new IntegratedPosViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::nibIbanViewController,
                                     [&calls] { return new NibIbanViewController(calls); });
    // Not to be mixed up with movementsListViewController further down: the two identifiers differ
    // by the acc prefix and build different classes.
    StoryboardNorvik::registerScreen(ScreenId::accMovementsListViewController,
                                     [&calls] { return new AccountMovementsListViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::movementDetailViewController,
                                     [&calls] { return new MovementDetailViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::filtersViewController,
                                     [&calls] { return new FiltersViewController(calls); });
    // Builds MovementsListViewController, while the identifier with the acc prefix builds
    // AccountMovementsListViewController. Swapping the two would still compile, since both
    // constructors take the same argument.
    StoryboardNorvik::registerScreen(ScreenId::movementsListViewController,
                                     [&calls] { return new MovementsListViewController(calls); });
    // Identifier and class differ in name: operationsDetailViewController stands for
    // OperationHistoryDetailViewController, so a search for one does not find the other.
    StoryboardNorvik::registerScreen(ScreenId::operationsDetailViewController,
                                     [&calls] { return new OperationHistoryDetailViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::extractsViewController,
                                     [&calls] { return new ExtractsViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::bankCheckViewController,
                                     [&calls] { return new BankCheckViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::branchesViewController,
                                     [&calls] { return new BranchesViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::checkFinancialPlanViewController,
                                     [&calls] { return new CheckFinancialPlanViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::interestRatesViewController,
                                     [&calls] { return new InterestRatesViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::foreignCoinViewController,
                                     [&calls] { return new ForeignCoinViewController(calls); });
    // A further accounts screen needs the same three things: its header above, an identifier in
    // ScreenId and a registration in this function.
    StoryboardNorvik::registerScreen(ScreenId::foreignCoinRequestViewController,
                                     [&calls] { return new ForeignCoinRequestViewController(calls); });
}
