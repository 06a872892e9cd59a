/*
 * Fills the screen factory with one maker per transfer screen, keyed by ScreenId, and gives the
 * form-cell factory its two row makers. No screen is built here: each is made when asked for by
 * its id, as the account picker does for the transfer form, so this must run before the first such
 * request. The screen makers capture the session calls by reference, so that object must outlive
 * their use.
 */
#include "features/transfers/RegisterTransfers.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/AddBeneficiaryViewController.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/SchedulingDetailViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "ui/cells/TransferFormCells.h"

void registerTransfersScreens(SessionCalls &calls)
{
    StoryboardNorvik::registerScreen(ScreenId::operationsAccPickerViewController, [&calls] {
        auto *picker = new OperationAccPickerViewController(calls);
        // Money leaves only a current account: a term deposit's goes out by mobilisation.
        picker->setShowOnlyDOAccounts(true);
        // The filter is set before the picker is handed out, because its first load starts in
        // viewDidLoad(). Accounts whose type is not "DO" therefore never get a card, even briefly.
        return picker;
    });
    StoryboardNorvik::registerScreen(ScreenId::transfersViewController,
                                     [&calls] { return new TransfersViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::transfersConfirmViewController,
                                     [&calls] { return new TransfersConfirmViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::finalTransferViewController,
                                     [&calls] { return new FinalTransferViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::listBeneficiaryViewController,
                                     [&calls] { return new BeneficiaryManagementViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::beneficiaryDetailViewController,
                                     [&calls] { return new BeneficiaryDetailViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::addBeneficiaryViewController,
                                     [&calls] { return new AddBeneficiaryViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::schedulingViewController,
                                     [&calls] { return new SchedulingViewController(calls); });
    StoryboardNorvik::registerScreen(ScreenId::schedulingDetailViewController,
                                     [&calls] { return new SchedulingDetailViewController(calls); });
    // The destination row's maker goes first, the periodicity row's second. Each call makes a new
    // row without a parent, which the caller has to place or own.
    TransferFormCells::setMakers([] { return new NVAccBeneCell; }, [] { return new NVPeriocityCell; });
}
