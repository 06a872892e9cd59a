/*
 * Holds the fixed strings by which screens are looked up and the storyboard names they are grouped
 * under. StoryboardNorvik::identifiers pairs each screen constant with one storyboard, and
 * registration and creation both check against that table. A new screen therefore needs a constant
 * here, an entry in the table and a registered constructor before it can open. The strings are
 * hash keys, so they must stay distinct across all groups: of two equal ones, the table would keep
 * only the storyboard added last.
 */
#pragma once

#include <QString>

// The storyboards that group the screens, and every screen identifier that code opens, shared by the screen
// factory's table and its callers.
namespace StoryboardName {

// These are the table's values. Creation with a named storyboard compares them exactly, so asking
// for cardListViewController under "Accounts" gives null.
inline const QString main = QStringLiteral("Main");
inline const QString accounts = QStringLiteral("Accounts");
inline const QString operations = QStringLiteral("Operations");
inline const QString cards = QStringLiteral("Cards");

} // namespace StoryboardName

namespace ScreenId {

// Main
inline const QString loginViewController = QStringLiteral("loginViewController");
// registerShellScreens gives this one its constructor, which builds RootViewController and with it
// the menu and home screens.
inline const QString rootViewController = QStringLiteral("rootViewController");
// The container's rear screen. It is made through the one-argument factory call, so without a
// registered constructor a home screen would stand in its place.
inline const QString menuViewController = QStringLiteral("menuViewController");
// Also the factory's fallback: any identifier it cannot build leads here, so this screen's
// constructor has to be registered before any other screen is asked for.
inline const QString homeViewController = QStringLiteral("homeViewController");
inline const QString profileViewController = QStringLiteral("profileViewController");
inline const QString pinViewController = QStringLiteral("pinViewController");
inline const QString communicationPinViewController = QStringLiteral("communicationPinViewController");
inline const QString alertsViewController = QStringLiteral("alertsViewController");
inline const QString messagesListViewController = QStringLiteral("messagesListViewController");
inline const QString firstLoginViewController = QStringLiteral("firstLoginViewController");
inline const QString definePinViewController = QStringLiteral("definePinViewController");
// A different key from messagesListViewController; each needs a constructor of its own.
inline const QString messagesViewController = QStringLiteral("messagesViewController");
inline const QString setupLoginImageViewController = QStringLiteral("setupLoginImageViewController");
inline const QString setupNameViewController = QStringLiteral("setupNameViewController");

// Accounts
inline const QString accountInfoViewController = QStringLiteral("accountInfoViewController");
inline const QString accountInfoDetailViewController = QStringLiteral("accountInfoDetailViewController");
inline const QString nibIbanViewController = QStringLiteral("nibIbanViewController");
inline const QString accMovementsListViewController = QStringLiteral("accMovementsListViewController");
// The text starts with a capital M, unlike the constant's name. Lookups are case-sensitive, so
// "movementDetailViewController" written out by hand would miss the table and open the home
// screen.
inline const QString movementDetailViewController = QStringLiteral("MovementDetailViewController");
inline const QString balancesViewController = QStringLiteral("balancesViewController");
inline const QString integratedPosViewController = QStringLiteral("integratedPosViewController");
inline const QString accountSelectorViewController = QStringLiteral("accountSelectorViewController");
inline const QString interestRatesViewController = QStringLiteral("interestRatesViewController");
inline const QString checkFinancialPlanViewController = QStringLiteral("checkFinancialPlanViewController");
inline const QString approvalsViewController = QStringLiteral("approvalsViewController");
inline const QString genericAccountDetailViewController = QStringLiteral("genericAccountDetailViewController");

// Operations
inline const QString listBeneficiaryViewController = QStringLiteral("listBeneficiaryViewController");
inline const QString beneficiaryDetailViewController = QStringLiteral("beneficiaryDetailViewController");
inline const QString addBeneficiaryViewController = QStringLiteral("addBeneficiaryViewController");
inline const QString requestResponseViewController = QStringLiteral("requestResponseViewController");
inline const QString filtersViewController = QStringLiteral("filtersViewController");
inline const QString operationsAccPickerViewController = QStringLiteral("operationsAccPickerViewController");
inline const QString transfersViewController = QStringLiteral("transfersViewController");
inline const QString foreignCoinViewController = QStringLiteral("foreignCoinViewController");
inline const QString foreignCoinRequestViewController = QStringLiteral("foreignCoinRequestViewController");
inline const QString schedulingDetailViewController = QStringLiteral("schedulingDetailViewController");
inline const QString schedulingViewController = QStringLiteral("schedulingViewController");
inline const QString transfersConfirmViewController = QStringLiteral("transfersConfirmViewController");
// Separate from accMovementsListViewController, which belongs to the accounts storyboard.
inline const QString movementsListViewController = QStringLiteral("movementsListViewController");
inline const QString finalTransferViewController = QStringLiteral("finalTransferViewController");
inline const QString paymentsViewController = QStringLiteral("paymentsViewController");
// Several payment screens use lower-case text with underscores, so the string cannot be derived
// from the constant's name; callers should use the constant.
inline const QString paymentsInterbancosRechargeController = QStringLiteral("payments_interbancos_recharge_controller");
inline const QString paymentsInterbancosReferenceController =
    QStringLiteral("payments_interbancos_reference_controller");
// Not the same screen entry as operationsAccPickerViewController, though both sit in the
// operations storyboard.
inline const QString paymentsAccPickerController = QStringLiteral("payments_acc_picker_controller");
inline const QString paymentsInterbancosMultichoiceController =
    QStringLiteral("payments_interbancos_multichoice_controller");
inline const QString paymentsListController = QStringLiteral("payments_list_controller");
inline const QString paymentOptionsViewController = QStringLiteral("paymentOptionsViewController");
inline const QString paymentsConfirmViewController = QStringLiteral("paymentsConfirmViewController");
inline const QString finalPaymentViewController = QStringLiteral("finalPaymentViewController");
inline const QString extractsViewController = QStringLiteral("extractsViewController");
inline const QString operationsDetailViewController = QStringLiteral("operationsDetailViewController");
inline const QString paymentsSysappController = QStringLiteral("payments_sysapp_controller");

// Cards
inline const QString cardListViewController = QStringLiteral("cardListViewController");
inline const QString cardMovementsViewController = QStringLiteral("cardMovementsViewController");
inline const QString cancelCardViewController = QStringLiteral("cancelCardViewController");
inline const QString bankCheckViewController = QStringLiteral("bankCheckViewController");
inline const QString branchesViewController = QStringLiteral("branchesViewController");
// The created screen also carries its identifier as its object name, so changing a text here
// changes what code comparing object names sees.
inline const QString cardMovementsDetailViewController = QStringLiteral("cardMovementsDetailViewController");

} // namespace ScreenId
