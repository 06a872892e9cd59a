/*
 * Creates screens from string identifiers using two tables. The fixed one maps an identifier to
 * its storyboard; the other, filled at run time by registerScreen, maps it to a constructor.
 * Creation needs both: the one-argument form looks up the storyboard, hands over to the
 * two-argument form and falls back to the home screen when that yields null. Registration has to
 * come before the first request for a screen. The constructor table has no lock, so registration
 * must not overlap with other use from another thread.
 */
#include "app/shell/StoryboardNorvik.h"

#include "app/shell/ScreenIdentifiers.h"
#include "platform/LogCategories.h"
#include "platform/views/ViewController.h"

namespace {

// A function-local static is built on first use, so registration works even from code that runs
// during static initialisation.
QHash<QString, StoryboardNorvik::Constructor> &constructors()
{
    static QHash<QString, StoryboardNorvik::Constructor> constructors;
    return constructors;
}

void add(QHash<QString, QString> &table, const QString &storyboard, const QList<QString> &screens)
{
    for (const QString &screen : screens)
        table.insert(screen, storyboard);
}

} // namespace

// Builds a fresh table on every call and returns it by value, so a caller's changes do not reach
// the factory.
QHash<QString, QString> StoryboardNorvik::identifiers()
{
    using namespace ScreenId;
    QHash<QString, QString> table;
    add(table, StoryboardName::main,
        {loginViewController, rootViewController, menuViewController, homeViewController, profileViewController,
         pinViewController, communicationPinViewController, alertsViewController, messagesListViewController,
         firstLoginViewController, definePinViewController, messagesViewController, setupLoginImageViewController,
         setupNameViewController});
    add(table, StoryboardName::accounts,
        {accountInfoViewController, accountInfoDetailViewController, nibIbanViewController,
         accMovementsListViewController, movementDetailViewController, balancesViewController,
         integratedPosViewController, accountSelectorViewController, interestRatesViewController,
         checkFinancialPlanViewController, approvalsViewController, genericAccountDetailViewController});
    add(table, StoryboardName::operations,
        {listBeneficiaryViewController,
         beneficiaryDetailViewController,
         addBeneficiaryViewController,
         requestResponseViewController,
         filtersViewController,
         operationsAccPickerViewController,
         transfersViewController,
         foreignCoinViewController,
         foreignCoinRequestViewController,
         schedulingDetailViewController,
         schedulingViewController,
         transfersConfirmViewController,
         movementsListViewController,
         finalTransferViewController,
         paymentsViewController,
         paymentsInterbancosRechargeController,
         paymentsInterbancosReferenceController,
         paymentsAccPickerController,
         paymentsInterbancosMultichoiceController,
         paymentsListController,
         paymentOptionsViewController,
         paymentsConfirmViewController,
         finalPaymentViewController,
         extractsViewController,
         operationsDetailViewController,
         paymentsSysappController});
    add(table, StoryboardName::cards,
        {cardListViewController, cardMovementsViewController, cancelCardViewController, bankCheckViewController,
         branchesViewController, cardMovementsDetailViewController});
    return table;
}

void StoryboardNorvik::registerScreen(const QString &identifier, Constructor constructor)
{
    // A mistyped identifier is logged and dropped here, so its screen stays unbuilt and hasScreen
    // answers false.
    if (!identifiers().contains(identifier)) {
        qCWarning(lcViews, "StoryboardNorvik: \"%s\" is not a screen of the table", qPrintable(identifier));
        return;
    }
    constructors().insert(identifier, std::move(constructor));
}

// Asks only the constructor table: an identifier that is in the fixed table but not yet registered
// gives false.
bool StoryboardNorvik::hasScreen(const QString &identifier)
{
    return constructors().contains(identifier);
}

ViewController *StoryboardNorvik::instantiateViewController(const QString &identifier)
{
    // An identifier outside the table gives an empty name, which skips the attempt below and goes
    // to the fallback.
    const QString storyboard = identifiers().value(identifier);
    if (ViewController *screen = storyboard.isEmpty() ? nullptr : instantiateViewController(identifier, storyboard))
        return screen;
    // This goes straight to the two-argument form, so it cannot recurse; the result is null if the
    // home screen itself has no constructor.
    return instantiateViewController(ScreenId::homeViewController, StoryboardName::main);
}

ViewController *StoryboardNorvik::instantiateViewController(const QString &identifier, const QString &storyboard)
{
    // A missing key yields an empty function, which tests false, so it is never called.
    const Constructor make = constructors().value(identifier);
    if (!make || identifiers().value(identifier) != storyboard)
        return nullptr;
    ViewController *screen = make();
    // The screen carries its identifier, so the side menu can tell which of its items is in front.
    screen->setObjectName(identifier);
    return screen;
}
