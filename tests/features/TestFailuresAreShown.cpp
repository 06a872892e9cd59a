#include "app/base/GenericViewController.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/profile/ProfileViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/AppStartup.h"
#include "client/core/Reachability.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/AccountBalancesViewController.h"
#include "features/accounts/screens/AccountInfoViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/BankCheckViewController.h"
#include "features/accounts/screens/CheckFinancialPlanViewController.h"
#include "features/accounts/screens/ExtractsViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/accounts/screens/InterestRatesViewController.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "features/accounts/screens/NibIbanViewController.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/messages/screens/AlertsViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "payments/MultiChoicePaymentDriver.h"
#include "payments/PaymentFormDriver.h"
#include "payments/RechargePaymentDriver.h"
#include "payments/ReferencePaymentDriver.h"
#include "payments/SYSAPPPaymentDriver.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/ApprovalsDriver.h"
#include "support/BeneficiaryDriver.h"
#include "support/BrandLook.h"
#include "support/CardsDriver.h"
#include "support/FirstLoginDriver.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/ProfileDriver.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/AddContactMailCell.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace TestFailuresAreShownScope {

const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");
const QByteArray serverMessage = "Serviço indisponível.";
const char *const mayHaveBeenMade = "Error.OutcomeUnknown.Msg";

// One failure the customer must see: the screen reached with the stand-in as shipped, then the request that
// fails and the step that sends it. A step unsafe to repeat says its outcome is unknown, in its own text, when
// the connection drops once the request is sent. A load that the screen runs again while one runs has the step
// that runs it again.
struct Scenario
{
    QString name;
    QByteArray method;
    QString path;
    std::function<bool(AppFixture &)> open;
    std::function<void(AppFixture &)> act;
    // The text of a lost reply of a request unsafe to repeat: the screen's own, or the base's.
    const char *unknownOutcome = nullptr;
    std::function<void(AppFixture &)> again = {};
    // The step sends the same change again, whose answer says whether the lost one was made.
    bool resolvesBySendingAgain = false;
};

// How the request fails: the bank's error, a connection that drops, no network as the call starts, the late
// reply (a failure, or a success) of a load that a second one has superseded, or the bank's end of the session
// (which it also sends to the session it drops when a sixth one opens).
enum class Failure { ServerError, Dropped, NoNetwork, LateFailure, LateSuccess, SessionEnded };

const QByteArray sessionEndedMessage = "Sessão terminada no banco.";

bool settle()
{
    return AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader();
}

bool logInMaria(AppFixture &app)
{
    return MenuDriver::logInWithMenu(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
}

template <class Screen>
Screen *front(AppFixture &app)
{
    return qobject_cast<Screen *>(MenuDriver::frontScreen(app));
}

template <class Screen>
Screen *openLeaf(AppFixture &app, const QStringList &keys)
{
    if (!logInMaria(app))
        return nullptr;
    auto *screen = AccountsDriver::openScreen<Screen>(app, keys);
    return screen && settle() ? screen : nullptr;
}

std::shared_ptr<BankAccountWrapper> firstAccount()
{
    return NVSessionManager::sharedManager()->accounts().value(0);
}

// The payment screen, filled, taken on to its summary, whose Next pays.
bool toSummary(GenericPaymentViewController *screen, bool filled)
{
    if (!screen || !filled)
        return false;
    PaymentFormDriver::next(screen);
    return screen->currentStep() == 1 && settle();
}

void pay(AppFixture &app)
{
    PaymentFormDriver::next(front<GenericPaymentViewController>(app));
}

// The beneficiary list's detail: a new one with name and account typed, or Ana Cossa's put in edit mode.
BeneficiaryDetailViewController *openBeneficiary(AppFixture &app, bool adding)
{
    using namespace BeneficiaryDriver;
    BeneficiaryManagementViewController *list = openList(app, LoginDriver::maria, LoginDriver::mariaPassword);
    if (!list || !settle())
        return nullptr;
    BeneficiaryDetailViewController *detail = nullptr;
    if (adding && ProfileDriver::clickBarItem(list, list->addItem()))
        detail = waitForTop<BeneficiaryDetailViewController>(app);
    if (!adding) {
        detail = tapRow(app, list, QStringLiteral("Ana Cossa"));
        if (!detail || !ProfileDriver::clickBarItem(detail, detail->editItem()))
            return nullptr;
    }
    if (!detail)
        return nullptr;
    fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
    fill(detail->accountTextField(), QStringLiteral("00012345678902"));
    return detail;
}

CancelCardViewController *cancellation(AppFixture &app)
{
    return CardsDriver::presented<CancelCardViewController>(CardsDriver::listScreen(app));
}

// Replaces the field's text with the typed one.
void retype(NVTextField *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Clicks the arrow of the list's second row, which opens its detail sheet.
void tapRowArrow(TableView *table)
{
    if (auto *cell = qobject_cast<MovementCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))))
        QTest::mouseClick(cell->rightView(), Qt::LeftButton);
}

QList<Scenario> scenarios()
{
    using namespace ApprovalsDriver;
    return {
        {QStringLiteral("approvals signing"), "POST", QStringLiteral("operations/signed/signatures"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             if (!screen || !tapOperation(screen, a2003, QStringLiteral("O2007")))
                 return false;
             pressNext(screen);
             return true;
         },
         [](AppFixture &app) { pressNext(front<OperationAprovalViewController>(app)); }, mayHaveBeenMade},
        {QStringLiteral("approvals deletion"), "DELETE", QStringLiteral("operations"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             return screen && tapOperation(screen, a2002, QStringLiteral("O2005"));
         },
         [](AppFixture &app) {
             pressPrevious(front<OperationAprovalViewController>(app));
             pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES"));
         },
         "Error.OutcomeUnknown.Operation.Delete.Msg"},
        {QStringLiteral("signature withdrawal"), "DELETE", QStringLiteral("operations/signed/signature"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             if (!screen || !tapHeader(screen, a2003) || !card(screen, QStringLiteral("O2006")))
                 return false;
             QTest::mouseClick(card(screen, QStringLiteral("O2006"))->buttonDetail(), Qt::LeftButton);
             return AppFixture::waitFor([&app] { return front<PendingOperationDetailViewController>(app); })
                 && settle();
         },
         [](AppFixture &app) {
             QTest::mouseClick(front<PendingOperationDetailViewController>(app)->buttonUnsign(), Qt::LeftButton);
             pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES"));
         },
         "Error.OutcomeUnknown.Operation.Unsign.Msg"},
        {QStringLiteral("opening a conversation"), "GET", QStringLiteral("conversations/{id}/messages"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) {
             TableView *table = front<MessagesListViewController>(app)->tableView();
             const QRect row = table->rectForRowAtIndexPath(IndexPath(0, 0));
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center() - table->contentOffset());
         }},
        {QStringLiteral("movement detail"), "GET",
         QStringLiteral("accounts/{accountId}/movements/{movementId}/generic"),
         [](AppFixture &app) {
             return openLeaf<AccountMovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_MOVEMENTS")});
         },
         [](AppFixture &app) { tapRowArrow(front<AccountMovementsListViewController>(app)->tableView()); }},
        {QStringLiteral("operation detail"), "GET", QStringLiteral("operations/{operationId}/generic"),
         [](AppFixture &app) {
             return openLeaf<MovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_HISTORY")});
         },
         [](AppFixture &app) { tapRowArrow(front<MovementsListViewController>(app)->tableView()); }},
        {QStringLiteral("cheque-book accounts"), "GET", QStringLiteral("accounts"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<BankCheckViewController>(
                 app, {QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CHECKS")});
         }},
        {QStringLiteral("operation account picker reload"), "GET", QStringLiteral("accounts"),
         [](AppFixture &app) {
             return TransferDriver::openPicker(app, LoginDriver::maria, LoginDriver::mariaPassword,
                                               TransferDriver::intraBank)
                 && settle();
         },
         [](AppFixture &app) { front<OperationAccPickerViewController>(app)->updateAccounts(); }},
        {QStringLiteral("beneficiary list reload"), "GET", QStringLiteral("transfers/beneficiaries"),
         [](AppFixture &app) {
             return BeneficiaryDriver::openList(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) { front<BeneficiaryManagementViewController>(app)->listBeneficiaries(); }, nullptr,
         [](AppFixture &app) { front<BeneficiaryManagementViewController>(app)->listBeneficiaries(); }},
        {QStringLiteral("scheduled transfers reload"), "GET", QStringLiteral("transfers"),
         [](AppFixture &app) {
             return BeneficiaryDriver::openScheduling(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) { front<SchedulingViewController>(app)->populateSchedulings(); }, nullptr,
         [](AppFixture &app) { front<SchedulingViewController>(app)->populateSchedulings(); }},
        {QStringLiteral("balances"), "GET", QStringLiteral("accounts/balances"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<AccountBalancesViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_BALANCE")});
         }},
        {QStringLiteral("home dashboard"), "GET", QStringLiteral("home"),
         [](AppFixture &app) { return HomeDriver::logInToHome(app, LoginDriver::maria, LoginDriver::mariaPassword); },
         [](AppFixture &app) { HomeDriver::homeScreen(app)->getAllItems(); }, nullptr,
         [](AppFixture &app) { HomeDriver::homeScreen(app)->getAllItems(); }},
        {QStringLiteral("alerts list"), "GET", QStringLiteral("alerts"),
         [](AppFixture &app) { return HomeDriver::logInToHome(app, LoginDriver::maria, LoginDriver::mariaPassword); },
         [](AppFixture &app) { QTest::mouseClick(HomeDriver::homeScreen(app)->alertBtn(), Qt::LeftButton); }},
        {QStringLiteral("exchange rates"), "GET", QStringLiteral("exchange/table"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<ForeignCoinViewController>(
                 app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_EXCHANGES")});
         }},
        {QStringLiteral("integrated position"), "GET", QStringLiteral("accounts/integratedPosition"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<IntegratedPosViewController>(app, {QStringLiteral("MENU_POSITION")});
         }},
        {QStringLiteral("interest rates"), "GET", QStringLiteral("terms/interestRates"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<InterestRatesViewController>(
                 app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_FUTURE_TERMS")});
         }},
        {QStringLiteral("nib and iban accounts"), "GET", QStringLiteral("accounts"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<NibIbanViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_NIB")});
         }},
        {QStringLiteral("approvals list"), "GET", QStringLiteral("operations/signed"),
         [](AppFixture &app) { return ApprovalsDriver::open(app) && settle(); },
         [](AppFixture &app) { front<OperationAprovalViewController>(app)->loadData(); }, nullptr,
         [](AppFixture &app) { front<OperationAprovalViewController>(app)->loadData(); }},
        {QStringLiteral("account movements"), "GET", QStringLiteral("accounts/{accountId}/movements"),
         [](AppFixture &app) {
             return openLeaf<AccountMovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_MOVEMENTS")});
         },
         [](AppFixture &app) { front<AccountMovementsListViewController>(app)->didSelectAccount(firstAccount()); },
         nullptr,
         [](AppFixture &app) { front<AccountMovementsListViewController>(app)->didSelectAccount(firstAccount()); }},
        {QStringLiteral("financing plan"), "GET", QStringLiteral("financial/plan"),
         [](AppFixture &app) {
             return openLeaf<CheckFinancialPlanViewController>(
                 app, {QStringLiteral("MENU_FINANCING"), QStringLiteral("MENU_FINANCING_PLAN")});
         },
         [](AppFixture &app) { front<CheckFinancialPlanViewController>(app)->didSelectAccount(firstAccount()); },
         nullptr,
         [](AppFixture &app) { front<CheckFinancialPlanViewController>(app)->didSelectAccount(firstAccount()); }},
        {QStringLiteral("pending operation detail"), "GET", QStringLiteral("operations/{operationId}/generic"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = ApprovalsDriver::open(app);
             return screen && ApprovalsDriver::tapHeader(screen, a2003)
                 && ApprovalsDriver::card(screen, QStringLiteral("O2006"));
         },
         [](AppFixture &app) {
             auto *screen = front<OperationAprovalViewController>(app);
             QTest::mouseClick(ApprovalsDriver::card(screen, QStringLiteral("O2006"))->buttonDetail(), Qt::LeftButton);
         }},
        {QStringLiteral("operations history"), "GET", QStringLiteral("operations"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<MovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_HISTORY")});
         }},
        {QStringLiteral("statements"), "GET", QStringLiteral("extracts"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<ExtractsViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_EXTRACTS")});
         }},
        {QStringLiteral("card list"), "GET", QStringLiteral("cards/getCards"),
         [](AppFixture &app) {
             return openLeaf<CardListViewController>(
                 app, {QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CARDS")});
         },
         [](AppFixture &app) { front<CardListViewController>(app)->getAllCards(); }, nullptr,
         [](AppFixture &app) { front<CardListViewController>(app)->getAllCards(); }},
        {QStringLiteral("payment operators"), "GET", QStringLiteral("payments/operators"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<PaymentsMenuViewController>(
                 app, {QStringLiteral("MENU_PAYMENTS"), QStringLiteral("MENU_PAYMENTS_NEW")});
         }},
        {QStringLiteral("conversations list"), "GET", QStringLiteral("conversations"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) { front<MessagesListViewController>(app)->loadConversation(); }, nullptr,
         [](AppFixture &app) { front<MessagesListViewController>(app)->loadConversation(); }},
        {QStringLiteral("reference payment"), "POST",
         QStringLiteral("payments/interbancos/references/{referenceId}/entity/{entityId}/pay"),
         [](AppFixture &app) {
             IBPaymentViewController *screen = ReferencePaymentDriver::openPayment(
                 app, LoginDriver::maria, LoginDriver::mariaPassword, QStringLiteral("A1001"));
             if (screen)
                 ReferencePaymentDriver::fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
             return toSummary(screen, screen != nullptr);
         },
         pay, mayHaveBeenMade},
        {QStringLiteral("recharge payment"), "POST",
         QStringLiteral("payments/interbancos/recharge/CR1000/entity/10002/pay"),
         [](AppFixture &app) {
             IBRechargeViewController *screen = RechargePaymentDriver::openRecharge(
                 app, LoginDriver::maria, LoginDriver::mariaPassword, QStringLiteral("A1001"));
             return toSummary(screen,
                              screen && RechargePaymentDriver::choose(screen, QStringLiteral("Credelec 1000 MT")));
         },
         pay, mayHaveBeenMade},
        {QStringLiteral("multichoice payment"), "POST",
         QStringLiteral("payments/interbancos/multichoice/{packageId}/entity/{entityId}/pay"),
         [](AppFixture &app) {
             using namespace MultiChoicePaymentDriver;
             IBMultiChoiceViewController *screen =
                 openPayment(app, LoginDriver::maria, LoginDriver::mariaPassword, QStringLiteral("A1001"));
             return toSummary(screen,
                              screen && checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890"))
                                  && choose(screen, packageSection, QStringLiteral("DStv Família")));
         },
         pay, mayHaveBeenMade},
        {QStringLiteral("SYSAPP payment"), "POST", QStringLiteral("payments/sysapp/jue/pay"),
         [](AppFixture &app) {
             SYSAPPPaymentViewController *screen =
                 SYSAPPPaymentDriver::openPayment(app, LoginDriver::maria, LoginDriver::mariaPassword,
                                                  SYSAPPPaymentDriver::jue, QStringLiteral("A1001"));
             return toSummary(
                 screen,
                 screen && SYSAPPPaymentDriver::checkAndFill(screen, QStringLiteral("202400000001"), QString()));
         },
         pay, mayHaveBeenMade},
        {QStringLiteral("SYSAPP reference check"), "GET", QStringLiteral("payments/sysapp/jue/validate/{referenceId}"),
         [](AppFixture &app) {
             SYSAPPPaymentViewController *screen =
                 SYSAPPPaymentDriver::openPayment(app, LoginDriver::maria, LoginDriver::mariaPassword,
                                                  SYSAPPPaymentDriver::jue, QStringLiteral("A1001"));
             if (screen)
                 PaymentFormDriver::typeInto(screen, PaymentParameterKey::reference, QStringLiteral("202400000001"));
             return screen && settle();
         },
         [](AppFixture &app) { SYSAPPPaymentDriver::pressValidate(front<SYSAPPPaymentViewController>(app)); }},
        {QStringLiteral("multichoice card check"), "GET",
         QStringLiteral("payments/interbancos/multichoice/validateClient/{clientNumber}/businessId/{businessUnit}"),
         [](AppFixture &app) {
             using namespace MultiChoicePaymentDriver;
             IBMultiChoiceViewController *screen =
                 openPayment(app, LoginDriver::maria, LoginDriver::mariaPassword, QStringLiteral("A1001"));
             if (!screen || !choose(screen, ispTypeSection, QStringLiteral("DSTV")))
                 return false;
             PaymentFormDriver::typeInto(screen, PaymentParameterKey::cardNumber, QStringLiteral("1234567890"));
             return settle();
         },
         [](AppFixture &app) { MultiChoicePaymentDriver::pressValidate(front<IBMultiChoiceViewController>(app)); }},
        {QStringLiteral("favourite of a payment"), "POST", QStringLiteral("favorites"),
         [](AppFixture &app) {
             IBPaymentViewController *screen = ReferencePaymentDriver::openPayment(
                 app, LoginDriver::maria, LoginDriver::mariaPassword, QStringLiteral("A1001"));
             if (screen)
                 ReferencePaymentDriver::fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
             if (!toSummary(screen, screen != nullptr))
                 return false;
             pay(app);
             return AppFixture::waitFor([screen] { return screen->currentStep() == 2; }) && settle();
         },
         [](AppFixture &app) { front<GenericPaymentViewController>(app)->favoritesAction()->trigger(); },
         "Error.OutcomeUnknown.Favourite.Msg"},
        {QStringLiteral("beneficiary add"), "POST", QStringLiteral("transfers/beneficiaries"),
         [](AppFixture &app) { return openBeneficiary(app, true) != nullptr; },
         [](AppFixture &app) {
             auto *detail = front<BeneficiaryDetailViewController>(app);
             ProfileDriver::clickBarItem(detail, detail->addItem());
         },
         "Error.OutcomeUnknown.Beneficiary.Msg"},
        {QStringLiteral("beneficiary edit"), "PUT", QStringLiteral("transfers/beneficiaries/B1001"),
         [](AppFixture &app) { return openBeneficiary(app, false) != nullptr; },
         [](AppFixture &app) {
             auto *detail = front<BeneficiaryDetailViewController>(app);
             ProfileDriver::clickBarItem(detail, detail->saveItem());
         },
         "Error.OutcomeUnknown.Beneficiary.Edit.Msg"},
        {QStringLiteral("beneficiary deletion"), "DELETE", QStringLiteral("transfers/beneficiaries/B1001"),
         [](AppFixture &app) { return openBeneficiary(app, false) != nullptr; },
         [](AppFixture &app) {
             QTest::mouseClick(front<BeneficiaryDetailViewController>(app)->deleteBtn(), Qt::LeftButton);
         },
         "Error.OutcomeUnknown.Beneficiary.Delete.Msg"},
        {QStringLiteral("card cancellation"), "PUT", QStringLiteral("cards/C1001/cancel"),
         [](AppFixture &app) {
             CardListViewController *list =
                 CardsDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword);
             CancelCardViewController *form = list ? CardsDriver::openCancellation(list, 0) : nullptr;
             if (form)
                 CardsDriver::pickReason(form, 0);
             return form && settle();
         },
         [](AppFixture &app) { QTest::mouseClick(cancellation(app)->cancelBtn(), Qt::LeftButton); },
         "Error.OutcomeUnknown.Card.Msg"},
        {QStringLiteral("card movements"), "GET", QStringLiteral("cards/C1001/movementsV2"),
         [](AppFixture &app) {
             return CardsDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) { CardsDriver::openMovements(CardsDriver::listScreen(app), 0); }},
        {QStringLiteral("message send"), "POST", QStringLiteral("conversations/CV1001/messages"),
         [](AppFixture &app) {
             MessagesListViewController *list =
                 MessagesDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword);
             return list && MessagesDriver::openRow(app, list, 0) && settle();
         },
         [](AppFixture &app) {
             if (MessagesViewController *thread = MessagesDriver::threadScreen(app))
                 MessagesDriver::send(thread, QStringLiteral("Bom dia"));
         },
         "Error.OutcomeUnknown.Message.Msg"},
        {QStringLiteral("new conversation"), "POST", QStringLiteral("conversations"),
         [](AppFixture &app) {
             MessagesListViewController *list =
                 MessagesDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword);
             if (!list || !settle())
                 return false;
             list->navigationItem()->rightBarButtonItems().constFirst()->trigger();
             if (!AppFixture::waitFor([&app] { return MessagesDriver::threadScreen(app) != nullptr; }) || !settle())
                 return false;
             retype(MessagesDriver::threadScreen(app)->nwMsgSubjectTextField(), QStringLiteral("Ajuda"));
             return true;
         },
         [](AppFixture &app) {
             if (MessagesViewController *thread = MessagesDriver::threadScreen(app))
                 MessagesDriver::send(thread, QStringLiteral("Preciso de ajuda"));
         },
         "Error.OutcomeUnknown.Message.Msg"},
        {QStringLiteral("nib and iban send"), "POST", QStringLiteral("accounts/{accountId}/sendinfo/email"),
         [](AppFixture &app) {
             auto *screen = openLeaf<NibIbanViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_NIB")});
             if (!screen)
                 return false;
             AddContactMailBtn *button = screen->addContactMailBtn();
             QTest::mouseClick(button, Qt::LeftButton);
             auto *input =
                 qobject_cast<AddContactMailCell *>(button->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
             QTest::keyClicks(input->textField(), QStringLiteral("ana@exemplo.mz"));
             QTest::keyClick(input->textField(), Qt::Key_Return);
             return screen->sendItem()->isEnabled();
         },
         [](AppFixture &app) { front<NibIbanViewController>(app)->sendItem()->trigger(); }},
        {QStringLiteral("account rename"), "PUT", QStringLiteral("accounts/A1001"),
         [](AppFixture &app) {
             auto *screen = openLeaf<AccountInfoViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_DETAILS")});
             if (!screen || !AccountsDriver::clickBarItem(screen, screen->editItem()))
                 return false;
             retype(screen->accountName(), QStringLiteral("Nova"));
             return true;
         },
         [](AppFixture &app) {
             auto *screen = front<AccountInfoViewController>(app);
             AccountsDriver::clickBarItem(screen, screen->saveItem());
         },
         "Error.OutcomeUnknown.Record.Msg"},
        {QStringLiteral("profile save"), "PUT", QStringLiteral("customers"),
         [](AppFixture &app) {
             ProfileViewController *screen =
                 ProfileDriver::openProfile(app, ProfileDriver::joao, ProfileDriver::joaoPassword);
             if (!screen || !ProfileDriver::clickBarItem(screen, screen->editItem()))
                 return false;
             retype(screen->shortNameTextField(), QStringLiteral("Joca"));
             return true;
         },
         [](AppFixture &app) {
             auto *screen = front<ProfileViewController>(app);
             ProfileDriver::clickBarItem(screen, screen->saveItem());
         },
         "Error.OutcomeUnknown.Profile.Msg"},
        {QStringLiteral("first-login password change"),
         "POST",
         QStringLiteral("authentication/modifyPassword"),
         [](AppFixture &app) {
             FirstLoginViewController *screen = FirstLoginDriver::firstLogin(app, false);
             if (screen)
                 FirstLoginDriver::typeNewPassword(screen, FirstLoginDriver::newPassword,
                                                   FirstLoginDriver::newPassword);
             return screen != nullptr;
         },
         [](AppFixture &app) {
             QTest::mouseClick(LoginDriver::topScreen<FirstLoginViewController>(app)->continueBtn(), Qt::LeftButton);
         },
         "Error.OutcomeUnknown.Password.Unresolved.Msg",
         {},
         true},
    };
}

// Whether the path fits the row's pattern ("{name}" is any segment).
bool fitsPath(const QString &pattern, const QString &path)
{
    const QStringList wanted = pattern.split(u'/');
    const QStringList segments = path.split(u'/');
    bool fits = segments.size() == wanted.size();
    for (int index = 0; fits && index < wanted.size(); ++index)
        fits = wanted[index].startsWith(u'{') || wanted[index] == segments[index];
    return fits;
}

// The requests of the step the stand-in has received since its journal was cleared.
int sends(SandboxServer &server, const Scenario &step)
{
    int count = 0;
    for (const SandboxRequest &request : server.journal())
        count += request.method == step.method && fitsPath(step.path, request.path) ? 1 : 0;
    return count;
}

bool isInAlert(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const AlertView *>(widget))
            return true;
    }
    return false;
}

// The places that tell the message: alerts that say it, and texts on the window outside alerts that are it.
int tellings(Window *window, const QString &message)
{
    int count = 0;
    for (AlertView *alert : LoginDriver::alerts())
        count += LoginDriver::alertTexts(alert).join(u'\n').contains(message) ? 1 : 0;
    for (QLabel *label : window->findChildren<QLabel *>())
        count += label->isVisible() && label->text() == message && !isInAlert(label) ? 1 : 0;
    return count;
}

// Every text on the window, for a failure's report.
QString shownTexts(Window *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts.join(u" | ");
}

// A failed request of a screen shows its message exactly once: in the empty state when that is what the customer
// sees, else in the failure alert; rows already on screen stay. A superseded load's late reply shows nothing.
class TestFailuresAreShown : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        applyBrandLook();
        QGuiApplication::setApplicationDisplayName(AppStartup::applicationName);
        m_app = std::make_unique<AppFixture>();
    }
    void init()
    {
        Reachability::setMonitor({});
        m_app->reset();
    }
    void cleanup() { Reachability::setMonitor({}); }
    void cleanupTestCase() { m_app.reset(); }

    void theMessageIsToldOnce_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("failureValue");
        const QList<Scenario> all = scenarios();
        for (int index = 0; index < all.size(); ++index) {
            const QByteArray utf8 = all[index].name.toUtf8();
            const char *name = utf8.constData();
            QTest::addRow("%s, a 500", name) << index << int(Failure::ServerError);
            QTest::addRow("%s, a dropped connection", name) << index << int(Failure::Dropped);
            QTest::addRow("%s, no network", name) << index << int(Failure::NoNetwork);
            if (all[index].again) {
                QTest::addRow("%s, a late failure of a superseded load", name) << index << int(Failure::LateFailure);
                QTest::addRow("%s, a late success of a superseded load", name) << index << int(Failure::LateSuccess);
            }
            QTest::addRow("%s, the session ended by the bank", name) << index << int(Failure::SessionEnded);
        }
    }
    void theMessageIsToldOnce()
    {
        QFETCH(int, scenario);
        QFETCH(int, failureValue);
        const auto failure = Failure(failureValue);
        const Scenario step = scenarios().at(scenario);
        QVERIFY(step.open(*m_app));
        QVERIFY(LoginDriver::alerts().isEmpty());

        SandboxServer &server = m_app->server();
        const SandboxFault serverError = MessagesDriver::serverError(serverMessage);
        const bool late = failure == Failure::LateFailure || failure == Failure::LateSuccess;
        if (late) {
            // The first load's reply comes after the second's. A late success holds nothing ("{}"), so that it would
            // empty what the screen shows if it reached the screen.
            SandboxFault held = failure == Failure::LateFailure
                ? serverError
                : SandboxFault{.status = 200, .contentType = QByteArray("application/json"), .body = QByteArray("{}")};
            held.delayMs = 1000;
            server.setFault(step.method, step.path, held);
            server.clearJournal();
            step.act(*m_app);
            QVERIFY(AppFixture::waitFor([&server] { return !server.journal().isEmpty(); }));
            server.clearFaults();
            if (failure == Failure::LateSuccess)
                server.setFault(step.method, step.path, serverError);
            step.again(*m_app);
        } else if (failure == Failure::SessionEnded) {
            server.setFault(step.method, step.path,
                            {.status = 401,
                             .contentType = QByteArray("application/json"),
                             .body = QByteArray(R"({"code":"invalid_token_for_channel","message":")")
                                 + sessionEndedMessage + QByteArray(R"("})")});
            step.act(*m_app);
            // One alert, the expiry's: the bank's message is not told besides.
            QVERIFY(AppFixture::waitFor([] { return NVSessionManager::sharedManager()->expiryAlert(); }));
            QTest::qWait(100);
            QVERIFY2(LoginDriver::alerts().size() == 1, qPrintable(shownTexts(m_app->window())));
            QCOMPARE(LoginDriver::alerts().constFirst(), NVSessionManager::sharedManager()->expiryAlert());
            QCOMPARE(tellings(m_app->window(), QString::fromUtf8(sessionEndedMessage)), 0);
            QVERIFY(!NVSessionManager::sharedManager()->isSessionRunning());
            return;
        } else {
            if (failure == Failure::NoNetwork)
                Reachability::setMonitor([] { return false; });
            server.setFault(step.method, step.path,
                            failure == Failure::ServerError ? serverError : SandboxFault{.dropConnection = true});
            step.act(*m_app);
        }

        // A request unsafe to repeat that lost its connection once sent may have been executed: it says so (with no
        // network reported at its start it is still sent, and the stand-in drops it).
        const bool lost = failure == Failure::Dropped || failure == Failure::NoNetwork;
        const QString message = lost && step.unknownOutcome ? NVLocalized(step.unknownOutcome)
            : lost                                          ? NVLocalized("Error.NoConnection.Msg")
                                                            : QString::fromUtf8(serverMessage);
        if (failure != Failure::LateFailure) {
            QVERIFY2(AppFixture::waitFor([this, &message] { return tellings(m_app->window(), message) > 0; }),
                     qPrintable(shownTexts(m_app->window())));
        }
        // What the second load left on the window, before the first one's late reply comes (held for a second).
        if (late)
            QTest::qWait(300);
        const QString beforeLateReply = late ? shownTexts(m_app->window()) : QString();
        QVERIFY(settle());
        // The late reply has come by now.
        QTest::qWait(late ? 1200 : 50);
        QVERIFY(settle());
        // A superseded reply changes nothing on the window.
        if (late)
            QCOMPARE(shownTexts(m_app->window()), beforeLateReply);
        QVERIFY2(LoginDriver::alerts().size() <= 1, qPrintable(shownTexts(m_app->window())));
        QCOMPARE(tellings(m_app->window(), message), failure == Failure::LateFailure ? 0 : 1);
        // A record that may have been made is not offered again: the step sends nothing more (a change or a
        // deletion sent again changes nothing more).
        if (lost && step.unknownOutcome && step.method == "POST" && !step.resolvesBySendingAgain) {
            server.clearJournal();
            step.act(*m_app);
            QVERIFY(settle());
            QCOMPARE(sends(server, step), 0);
        }
    }

    // The bank drops the customer's idlest session when a sixth one opens (another device logs in): the app's next
    // call on a payment, a rename or the cheque book ends the session once, with the expiry alert alone.
    void aSixthLoginEndsTheSession_data()
    {
        QTest::addColumn<QString>("scenarioName");
        for (const char *name : {"reference payment", "account rename", "cheque-book accounts"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void aSixthLoginEndsTheSession()
    {
        QFETCH(QString, scenarioName);
        const QList<Scenario> all = scenarios();
        const auto step = std::find_if(all.cbegin(), all.cend(),
                                       [&scenarioName](const Scenario &row) { return row.name == scenarioName; });
        QVERIFY(step != all.cend());
        QVERIFY(step->open(*m_app));
        SandboxSessions &sessions = m_app->sandbox().bank().sessions();
        const QString token = NVSessionManager::sharedManager()->token();
        const SandboxSession *own = sessions.find(token);
        QVERIFY(own);
        const QString group = own->accessGroupId;
        // The other logins come later than the app's last call.
        sessions.advanceClock(1);
        for (int login = 0; login < SandboxLimits::maxSessionsPerCustomer; ++login)
            sessions.open(LoginDriver::maria, group);
        QVERIFY(!sessions.find(token));

        step->act(*m_app);
        QVERIFY(AppFixture::waitFor([] { return NVSessionManager::sharedManager()->expiryAlert(); }));
        QTest::qWait(200);
        QVERIFY2(LoginDriver::alerts().size() == 1, qPrintable(shownTexts(m_app->window())));
        QCOMPARE(LoginDriver::alerts().constFirst(), NVSessionManager::sharedManager()->expiryAlert());
    }

    // Every request a screen called while the rows above ran has a row: a screen that calls the bank is covered.
    // Runs last, over what the screen base recorded of its callers; a call that declares it tells no failure
    // (a picture, marking an alert read) has nothing to show.
    void everyCallerHasARow()
    {
        const QList<Scenario> all = scenarios();
        QStringList uncovered;
        for (const QString &caller : GenericViewController::callers()) {
            const QStringList parts = caller.split(u' ');
            if (parts.value(3) == u"untold")
                continue;
            const bool covered = std::any_of(all.cbegin(), all.cend(), [&parts](const Scenario &step) {
                return step.method == parts.value(1).toUtf8() && fitsPath(step.path, parts.value(2));
            });
            if (!covered)
                uncovered.append(caller);
        }
        uncovered.sort();
        QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join(u"\n")));
    }
};

NORVIK_TEST_MAIN(TestFailuresAreShown)
} // namespace TestFailuresAreShownScope
#include "TestFailuresAreShown.moc"
