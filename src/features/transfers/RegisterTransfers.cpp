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

void registerTransfersScreens()
{
    StoryboardNorvik::registerScreen(ScreenId::operationsAccPickerViewController, [] {
        auto *picker = new OperationAccPickerViewController;
        // Money leaves only a current account: a term deposit's goes out by mobilisation.
        picker->setShowOnlyDOAccounts(true);
        return picker;
    });
    StoryboardNorvik::registerScreen(ScreenId::transfersViewController, [] { return new TransfersViewController; });
    StoryboardNorvik::registerScreen(ScreenId::transfersConfirmViewController,
                                     [] { return new TransfersConfirmViewController; });
    StoryboardNorvik::registerScreen(ScreenId::finalTransferViewController,
                                     [] { return new FinalTransferViewController; });
    StoryboardNorvik::registerScreen(ScreenId::listBeneficiaryViewController,
                                     [] { return new BeneficiaryManagementViewController; });
    StoryboardNorvik::registerScreen(ScreenId::beneficiaryDetailViewController,
                                     [] { return new BeneficiaryDetailViewController; });
    StoryboardNorvik::registerScreen(ScreenId::addBeneficiaryViewController,
                                     [] { return new AddBeneficiaryViewController; });
    StoryboardNorvik::registerScreen(ScreenId::schedulingViewController, [] { return new SchedulingViewController; });
    StoryboardNorvik::registerScreen(ScreenId::schedulingDetailViewController,
                                     [] { return new SchedulingDetailViewController; });
    TransferFormCells::setMakers([] { return new NVAccBeneCell; }, [] { return new NVPeriocityCell; });
}
