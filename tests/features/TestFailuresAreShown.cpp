#include "app/base/GenericViewController.h"
#include "app/challenges/SMSViewController.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/InsertPinViewController.h"
#include "app/menu/MenuFavoritesCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/profile/ProfileViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/Reachability.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/cells/ForeignCoinRequestCell.h"
#include "features/accounts/cells/ReceiptButtonCell.h"
#include "features/accounts/screens/AccountBalancesViewController.h"
#include "features/accounts/screens/AccountInfoViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/BankCheckViewController.h"
#include "features/accounts/screens/CheckFinancialPlanViewController.h"
#include "features/accounts/screens/ExtractsViewController.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "features/accounts/screens/GenericAccountDetailViewController.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/accounts/screens/InterestRatesViewController.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "features/accounts/screens/NibIbanViewController.h"
#include "features/accounts/screens/OperationHistoryDetailViewController.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/messages/screens/AlertsViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/screens/GenericPaymentViewController.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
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
#include "platform/views/SegmentedControl.h"
#include "platform/views/View.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/BeneficiaryDriver.h"
#include "support/CardsDriver.h"
#include "support/DemoCustomers.h"
#include "support/EventLoopQuiet.h"
#include "support/ExpiryDriver.h"
#include "support/FirstLoginDriver.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/ProfileDriver.h"
#include "support/RepeatDriver.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/AddContactMailCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace TestFailuresAreShownScope {

// The approvals rows use these to pick the account an operation sits under: O2005 under a2002,
// O2006 and O2007 under a2003. A change in the demo data that moves an operation makes those rows
// fail while opening.
const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");
const QByteArray serverMessage = "Serviço indisponível.";
const char *const mayHaveBeenMade = "Error.OutcomeUnknown.Msg";
// A payment the stand-in never made, as its payments history says when the reply is lost.
const char *const paymentNotMade = "Outcome.Payment.NotDone.Msg";
const QString jueReference = QStringLiteral("202400000001");
const QString inssReference = QStringLiteral("210000000001");

// One failure the customer must see: the screen reached with the stand-in as shipped, then the request that
// fails and the step that sends it. A step unsafe to repeat says its outcome is unknown, in its own text, when
// the connection drops once the request is sent. A load that the screen runs again while one runs has the step
// that runs it again.
struct Scenario
{
    // The label of the row in the test output, and for three rows also the key that
    // aSixthLoginEndsTheSession looks up. Renaming "reference payment", "account rename" or
    // "cheque-book accounts" here means renaming it there.
    QString name;
    QByteArray method;
    QString path;
    // Runs with no fault of the test's own in force and must leave the screen ready, with no alert
    // showing. Returning false fails the test before the step is taken.
    std::function<bool(AppFixture &)> open;
    // May run more than once in a test: for the failure, to see whether a record is sent again
    // unasked, and once more with nothing failing. It therefore looks its screen up each time
    // instead of keeping a pointer from open.
    std::function<void(AppFixture &)> act;
    // The text of a lost reply of a request unsafe to repeat: the screen's own, or the base's.
    const char *unknownOutcome = nullptr;
    // Besides being the second load, a function here switches on the two superseded-load cases for
    // the row. A row without one gets four cases, a row with one gets six.
    std::function<void(AppFixture &)> again = {};
    // The screen asks the bank whether the lost change was made before it tells anything; told that it was not,
    // the step sends it again.
    bool learnsWhetherMade = false;
    // A request whose outcome the customer is not shown (it is not awaited, or changes nothing on screen): its
    // failure tells nothing.
    bool toldNothing = false;
};

// How the request fails: the bank's error, a connection that drops, no network as the call starts, the late
// reply (a failure, or a success) of a load that a second one has superseded, or the bank's end of the session
// (which it also sends to the session it drops when a sixth one opens).
enum class Failure { ServerError, Dropped, NoNetwork, LateFailure, LateSuccess, SessionEnded };

// These bytes are put into a JSON reply between quotes without escaping, so the text must hold no
// quote or backslash.
const QByteArray sessionEndedMessage = "Sessão terminada no banco.";

// Waits for the requests first and then for the loader. If the requests do not end in time, the
// loader is not waited for and the answer is false, which makes a row's open fail.
bool settle()
{
    return AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader();
}

// Many rows use this as their whole open step. Their failing request is sent while the screen
// opens, so the screen must not be opened before the fault is set.
bool logInMaria(AppFixture &app)
{
    return MenuDriver::logInWithMenu(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
}

// Gives null when another kind of screen is in front. Most steps use the result without a check,
// so they depend on open having left that screen in front.
template <class Screen>
Screen *front(AppFixture &app)
{
    return qobject_cast<Screen *>(MenuDriver::frontScreen(app));
}

// Gives null when the login fails, the screen does not open or its loads do not end. A row's open
// returns the pointer directly, and null then counts as false.
template <class Screen>
Screen *openLeaf(AppFixture &app, const QStringList &keys)
{
    if (!logInMaria(app))
        return nullptr;
    auto *screen = AccountsDriver::openScreen<Screen>(app, keys);
    return screen && settle() ? screen : nullptr;
}

// value(0) gives a null account for an empty list instead of reading past its end. The list is the
// session's own, so this needs a logged-in customer.
std::shared_ptr<BankAccountWrapper> firstAccount()
{
    return SessionCalls::shared()->session()->accounts().list().value(0);
}

// The payment screen, filled, taken on to its summary, whose Next pays.
bool toSummary(GenericPaymentViewController *screen, bool filled)
{
    // Callers pass the filling as "screen && fill(...)", so a form that did not open is never
    // filled, and both failures end here as false.
    if (!screen || !filled)
        return false;
    PaymentFormDriver::next(screen);
    // Step 1 is the summary and step 2 the result, which referencePaymentMade waits for. The step
    // is read straight after Next, so a form that refuses to move on is noticed at once.
    return screen->currentStep() == 1 && settle();
}

// The payments' history, a movements list of its own.
void openPaymentsHistory(AppFixture &app)
{
    // The returned screen is ignored: this is a row's step, and the requests that matter are sent
    // while the screen opens. Two rows share it and differ in which of those requests fails.
    AccountsDriver::openScreen<MovementsListViewController>(
        app, {QStringLiteral("MENU_PAYMENTS"), QStringLiteral("MENU_HISTORY_PAYMENT")});
}

void pay(AppFixture &app)
{
    // The same Next that toSummary presses on the form; on the summary it pays. Looking the screen
    // up by its base class lets one function serve the reference, recharge, MultiChoice and SYSAPP
    // rows.
    PaymentFormDriver::next(front<GenericPaymentViewController>(app));
}

// A reference payment of 1 500,00 from A1001 on its summary.
bool referencePaymentSummary(AppFixture &app)
{
    IBPaymentViewController *screen = ReferencePaymentDriver::openPayment(
        app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
    // The amount is typed as digits whose last two are the cents, so 150000 stands for 1 500,00.
    if (screen)
        ReferencePaymentDriver::fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
    return toSummary(screen, screen != nullptr);
}

// The same payment made, its result showing.
bool referencePaymentMade(AppFixture &app)
{
    if (!referencePaymentSummary(app))
        return false;
    // The screen is taken before paying, so that the wait below follows this very payment to its
    // result.
    auto *screen = front<GenericPaymentViewController>(app);
    pay(app);
    return AppFixture::waitFor([screen] { return screen->currentStep() == 2; }) && settle();
}

// The SYSAPP operator's form from A1001 with the reference typed, not yet checked.
bool sysappReferenceTyped(AppFixture &app, const QString &operatorName, const QString &reference)
{
    SYSAPPPaymentViewController *screen = SYSAPPPaymentDriver::openPayment(
        app, DemoCustomers::maria, DemoCustomers::mariaPassword, operatorName, QStringLiteral("A1001"));
    // Typing alone sends no check. Pressing validate is left to the row's step, so the check is
    // the request that fails.
    if (screen)
        PaymentFormDriver::typeInto(screen, PaymentParameterKey::reference, reference);
    return screen && settle();
}

// The SYSAPP operator's payment from A1001 on its summary: the reference checked, which brings the amount.
bool sysappSummary(AppFixture &app, const QString &operatorName, const QString &reference)
{
    SYSAPPPaymentViewController *screen = SYSAPPPaymentDriver::openPayment(
        app, DemoCustomers::maria, DemoCustomers::mariaPassword, operatorName, QStringLiteral("A1001"));
    // The && keeps checkAndFill from running on a payment that did not open. The check has to
    // succeed here, since the row is about the payment that follows it.
    return toSummary(screen, screen && SYSAPPPaymentDriver::checkAndFill(screen, reference));
}

// The beneficiary list's detail: a new one with name and account typed, or Ana Cossa's put in edit mode.
BeneficiaryDetailViewController *openBeneficiary(AppFixture &app, bool adding)
{
    using namespace BeneficiaryDriver;
    BeneficiaryManagementViewController *list = openList(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
    if (!list || !settle())
        return nullptr;
    BeneficiaryDetailViewController *detail = nullptr;
    // If the add button cannot be clicked, detail stays null and the function gives null below.
    // The new form is waited for, since it need not be in front when the click returns.
    if (adding && ProfileDriver::clickBarItem(list, list->addItem()))
        detail = waitForTop<BeneficiaryDetailViewController>(app);
    if (!adding) {
        // Tapping the row opens the detail for reading; the click on the edit item is what makes
        // its fields editable, so a failed click ends the attempt.
        detail = tapRow(app, list, QStringLiteral("Ana Cossa"));
        if (!detail || !ProfileDriver::clickBarItem(detail, detail->editItem()))
            return nullptr;
    }
    if (!detail)
        return nullptr;
    // Adding and editing end with the same name and account. For an edit this gives the save
    // something that differs from Ana Cossa's name; the deletion row shares the form and makes no
    // use of what was typed.
    fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
    fill(detail->accountTextField(), QStringLiteral("00012345678902"));
    return detail;
}

CancelCardViewController *cancellation(AppFixture &app)
{
    // The cancellation form is presented by the card list, so it is found through that list and
    // not with front().
    return CardsDriver::presented<CancelCardViewController>(CardsDriver::listScreen(app));
}

// Replaces the field's text with the typed one.
void retype(NVTextField *field, const QString &text)
{
    // keyClicks inserts at the cursor. With everything selected, the first key replaces the old
    // text; without the selection the new text would be added to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Clicks the arrow of the list's second row, which opens its detail sheet.
void tapRowArrow(TableView *table)
{
    // Rows count from 0, so row 1 is the second. If there is no such cell, nothing is clicked and
    // the test fails later, waiting for a message that does not come.
    if (auto *cell = qobject_cast<MovementCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))))
        QTest::mouseClick(cell->rightView(), Qt::LeftButton);
}

// Maria's intra-bank transfer of the amount to Tecnomar, at its confirmation.
TransfersConfirmViewController *transferConfirmation(AppFixture &app, const QString &amountDigits)
{
    TransfersViewController *form =
        TransferDriver::openForm(app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
    if (!form)
        return nullptr;
    TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), amountDigits);
    // Continuing gives the confirmation screen, from which the transfer has yet to be sent. The
    // callers tap the transfer themselves, one as its row's step and one to reach the SMS screen.
    return TransferDriver::continueToConfirmation(app, form);
}

// The cell of a table's row, scrolled into view.
template <class Cell>
Cell *rowCell(TableView *table, int row)
{
    // Gives null when the row is there but its cell is of another class than the one asked for.
    return qobject_cast<Cell *>(TransferDriver::cellAt(table, row));
}

// The foreign-currency request reached from the exchange rates with the second currency chosen, 100 typed.
bool openExchangeRequest(AppFixture &app)
{
    if (!logInMaria(app))
        return false;
    auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(
        app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_EXCHANGES")});
    if (!rates || !settle())
        return false;
    // The button brings up the currency picker, whose choices are held in a list widget inside it.
    // The list is looked up after the click.
    QTest::mouseClick(rates->coinBtn(), Qt::LeftButton);
    auto *coins = rates->coinPicker()->findChild<QListWidget *>();
    // List items are not widgets and cannot be clicked themselves, so the click goes to the
    // viewport at the middle of the item's rectangle. Item 1 is the second currency.
    QTest::mouseClick(coins->viewport(), Qt::LeftButton, {}, coins->visualItemRect(coins->item(1)).center());
    QTest::mouseClick(rates->coinPickerInput()->doneButton(), Qt::LeftButton);
    QTest::mouseClick(rates->requestCoinBtn(), Qt::LeftButton);
    // Waits for the request screen to come to the front and then for its own loads, so that the
    // form is complete before the amount is typed.
    if (!AppFixture::waitFor([&app] { return front<ForeignCoinRequestViewController>(app) != nullptr; }) || !settle())
        return false;
    auto *amount = rowCell<NVCurrencyTextFieldCell>(front<ForeignCoinRequestViewController>(app)->tableView(),
                                                    ForeignCoinRequestViewController::amountRow);
    if (!amount)
        return false;
    // keyClicks delivers keys to the field without focusing it, so the focus that a customer's tap
    // would give is set first.
    amount->textField()->setFocus();
    QTest::keyClicks(amount->textField(), QStringLiteral("100"));
    return true;
}

void pressExchangeRow(AppFixture &app, int row)
{
    // The simulation row and the confirm row have cells of different classes with differently
    // named buttons. The row's cell is used without a check, so only these two rows may be passed.
    TableView *table = front<ForeignCoinRequestViewController>(app)->tableView();
    if (row == ForeignCoinRequestViewController::simulationRow)
        QTest::mouseClick(rowCell<ForeignCoinRequestCell>(table, row)->calcBtn(), Qt::LeftButton);
    else
        QTest::mouseClick(rowCell<NVButtonCell>(table, row)->button(), Qt::LeftButton);
}

// The side menu open on the customer's favourites.
bool openFavourites(AppFixture &app)
{
    if (!logInMaria(app) || !MenuDriver::openMenu(app))
        return false;
    MenuViewController *menu = MenuDriver::menu(app);
    QTest::mouseClick(menu->header()->favoritesBtn(), Qt::LeftButton);
    // The menu counts as loaded when it shows three favourites, the number Maria has in the demo
    // data. Giving her another favourite there means changing this number, or the deletion row
    // fails while opening.
    return AppFixture::waitFor([menu] { return menu->collectionView()->numberOfItemsInSection(0) == 3; }) && settle();
}

// Clicks the alert's button once the alert shows.
void answerAlert(int button)
{
    // When no alert comes, nothing is clicked and the test fails on what should have followed.
    // Both rows that use this press button 1 to let their request go.
    if (AlertView *alert = LoginDriver::waitForAlert())
        QTest::mouseClick(alert->buttonAtIndex(button), Qt::LeftButton);
}

// Taps the row of the table as a finger would.
void tapTableRow(TableView *table, const IndexPath &path)
{
    // Scrolling and then processing events gives the table the chance to lay the row out. Only
    // then is the cell asked for, and its centre is mapped to the viewport, which receives the
    // click.
    table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
    QCoreApplication::processEvents();
    if (TableViewCell *cell = table->cellForRowAtIndexPath(path))
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell->mapTo(table->viewport(), cell->rect().center()));
}

// The detail sheet of the first operation of the history with a receipt.
bool openReceiptOperation(AppFixture &app)
{
    auto *list = openLeaf<MovementsListViewController>(
        app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_HISTORY")});
    if (!list)
        return false;
    for (int row = 0; row < list->movements().size(); ++row) {
        // The list holds its entries by a base type. An entry that is not an operation casts to
        // null and is passed over, like an operation without a receipt.
        const auto operation = std::dynamic_pointer_cast<OperationsWrapper>(list->movements().at(row));
        if (!operation || !operation->hasReceipt())
            continue;
        // The row may lie below what is visible, in which case it might have no cell. It is
        // scrolled to the middle and events are run before the cell is looked up.
        list->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Middle);
        QCoreApplication::processEvents();
        if (auto *cell =
                qobject_cast<MovementCell *>(list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0))))
            QTest::mouseClick(cell->rightView(), Qt::LeftButton);
        // The first operation with a receipt decides the result, and later ones are not tried. The
        // detail is searched for in the whole window, because it opens as a sheet over the list.
        return AppFixture::waitFor([&app] { return app.window()->findChild<OperationHistoryDetailViewController *>(); })
            && settle();
    }
    // No operation in the list has a receipt, so the row fails while opening instead of pressing
    // nothing later.
    return false;
}

void pressReceipt(AppFixture &app)
{
    // The receipt button is expected in the last item of section 0: with six items that is item 5.
    // If another cell stands there, the cast gives null and nothing is pressed.
    CollectionView *rows = app.window()->findChild<OperationHistoryDetailViewController *>()->collectionView();
    if (auto *cell = qobject_cast<ReceiptButtonCell *>(
            rows->cellForItemAtIndexPath(IndexPath::forItem(rows->numberOfItemsInSection(0) - 1, 0))))
        QTest::mouseClick(cell->button(), Qt::LeftButton);
}

// The NIB and IBAN screen with one recipient added, by e-mail or by SMS: its send is enabled.
bool nibWithRecipient(AppFixture &app, bool sms, const QString &recipient)
{
    auto *screen =
        openLeaf<NibIbanViewController>(app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_NIB")});
    if (!screen)
        return false;
    // E-mail and SMS recipients have a button each, and each button carries the table in which its
    // recipients are typed. Everything after this line is the same for both.
    AddContactMailBtn *button = sms ? screen->addSMSBtn() : screen->addContactMailBtn();
    QTest::mouseClick(button, Qt::LeftButton);
    auto *input = qobject_cast<AddContactMailCell *>(button->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    QTest::keyClicks(input->textField(), recipient);
    // Return ends the typing and adds the recipient to the list.
    QTest::keyClick(input->textField(), Qt::Key_Return);
    // The send button tells whether the recipient was taken: had it been refused, the button would
    // stay disabled and the row would fail here.
    return screen->sendItem()->isEnabled();
}

// The cheque-book request from the side menu.
BankCheckViewController *openChequeBook(AppFixture &app)
{
    // Used to reach the form and also as a row's step. In the second role the returned pointer is
    // dropped, and a form that did not open shows as a missing message.
    return AccountsDriver::openScreen<BankCheckViewController>(
        app, {QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CHECKS")});
}

// The cheque-book form whose branches, loaded ahead, did not come: the delivery button asks for them.
bool chequeBookWithoutBranches(AppFixture &app)
{
    // The fault is set before the login, so that it is in force whenever the form asks for its
    // branches ahead of time.
    app.server().setFault("GET", QStringLiteral("branches"), {.status = 500});
    BankCheckViewController *form = logInMaria(app) ? openChequeBook(app) : nullptr;
    // The wait comes before the faults are cleared: cleared any earlier, the load could still
    // succeed, and the delivery button would then have nothing to ask for.
    const bool loaded = form && AppFixture::waitFor([form] { return !form->isLoading(); }) && settle();
    // Cleared so that the next request for the branches meets only what the test itself sets. When
    // nothing is set, the delivery button's load succeeds.
    app.server().clearFaults();
    return loaded;
}

// The MultiChoice payment of Maria's account, its services loaded.
bool openMultiChoice(AppFixture &app)
{
    // Loading the services here means that the rows built on this see a reload or a later request
    // fail, not the first load.
    return MultiChoicePaymentDriver::openPayment(app, DemoCustomers::maria, DemoCustomers::mariaPassword,
                                                 QStringLiteral("A1001"))
        && settle();
}

// Builds the whole table anew on each call, in the same order, so an index is enough to name a
// row. The fields are given by position: a row that learns whether its change was made has "{},
// true" after its text, standing for no second load, and one that tells nothing has "nullptr, {},
// false, true".
QList<Scenario> scenarios()
{
    using namespace ApprovalsDriver;
    return {
        {QStringLiteral("approvals signing"), "POST", QStringLiteral("operations/signed/signatures"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             if (!screen || !tapOperation(screen, a2003, QStringLiteral("O2007")))
                 return false;
             // Next is pressed once here and once more in the step. The second press is the one
             // that sends the signature, so this one belongs to reaching the screen.
             pressNext(screen);
             return true;
         },
         [](AppFixture &app) { pressNext(front<OperationAprovalViewController>(app)); },
         "Outcome.Operation.Sign.NotDone.Msg"},
        {QStringLiteral("approvals deletion"), "DELETE", QStringLiteral("operations"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             return screen && tapOperation(screen, a2002, QStringLiteral("O2005"));
         },
         [](AppFixture &app) {
             // The deletion asks for confirmation first. The request goes out when the alert's YES
             // is pressed, and the alert is then out of the way before the failure is told.
             pressPrevious(front<OperationAprovalViewController>(app));
             pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES"));
         },
         "Outcome.Operation.Delete.NotDone.Msg"},
        {QStringLiteral("signature withdrawal"), "DELETE", QStringLiteral("operations/signed/signature"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             // The account's header has to be tapped before its operation cards can be found, so
             // the order of these conditions matters.
             if (!screen || !tapHeader(screen, a2003) || !card(screen, QStringLiteral("O2006")))
                 return false;
             QTest::mouseClick(card(screen, QStringLiteral("O2006"))->buttonDetail(), Qt::LeftButton);
             return AppFixture::waitFor([&app] { return front<PendingOperationDetailViewController>(app); })
                 && settle();
         },
         [](AppFixture &app) {
             // Withdrawing a signature also asks first, and the DELETE follows the YES.
             QTest::mouseClick(front<PendingOperationDetailViewController>(app)->buttonUnsign(), Qt::LeftButton);
             pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES"));
         },
         "Outcome.Operation.Unsign.NotDone.Msg"},
        {QStringLiteral("opening a conversation"), "GET", QStringLiteral("conversations/{id}/messages"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) {
             TableView *table = front<MessagesListViewController>(app)->tableView();
             // The row's rectangle is in the table's content coordinates, while the click needs a
             // place in the viewport. Subtracting the scroll offset converts one to the other: a
             // row centre at 100 in a table scrolled by 40 is clicked at 60.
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
        {QStringLiteral("operation statuses"), "GET", QStringLiteral("operations/status"), logInMaria,
         [](AppFixture &app) {
             // The history screen sends several requests when it opens. This row fails the one for
             // the statuses and the operations history row the one for the list, with the same
             // step; the path makes the difference.
             AccountsDriver::openScreen<MovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_HISTORY")});
         }},
        {QStringLiteral("cheque-book accounts"), "GET", QStringLiteral("accounts"), logInMaria, openChequeBook},
        {QStringLiteral("operation account picker reload"), "GET", QStringLiteral("accounts"),
         [](AppFixture &app) {
             // The picker is opened and settled with its accounts first, so the reload fails on a
             // screen that already shows rows.
             return TransferDriver::openPicker(app, DemoCustomers::maria, DemoCustomers::mariaPassword,
                                               TransferDriver::intraBank)
                 && settle();
         },
         [](AppFixture &app) { front<OperationAccPickerViewController>(app)->updateAccounts(); }},
        {QStringLiteral("beneficiary list reload"), "GET", QStringLiteral("transfers/beneficiaries"),
         [](AppFixture &app) {
             // The list is loaded once before the step loads it again. The row also has a second
             // load, identical to the first, so that a reply which comes late can be told from the
             // one that counts.
             return BeneficiaryDriver::openList(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) { front<BeneficiaryManagementViewController>(app)->listBeneficiaries(); }, nullptr,
         [](AppFixture &app) { front<BeneficiaryManagementViewController>(app)->listBeneficiaries(); }},
        {QStringLiteral("scheduled transfers reload"), "GET", QStringLiteral("transfers"),
         [](AppFixture &app) {
             // Same shape as the beneficiary reload: the scheduled transfers are on screen
             // already, and two equal loads can overlap.
             return BeneficiaryDriver::openScheduling(app, DemoCustomers::maria, DemoCustomers::mariaPassword)
                 && settle();
         },
         [](AppFixture &app) { front<SchedulingViewController>(app)->populateSchedulings(); }, nullptr,
         [](AppFixture &app) { front<SchedulingViewController>(app)->populateSchedulings(); }},
        {QStringLiteral("balances"), "GET", QStringLiteral("accounts/balances"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<AccountBalancesViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_BALANCE")});
         }},
        {QStringLiteral("home dashboard"), "GET", QStringLiteral("home"),
         [](AppFixture &app) {
             // The dashboard has been loaded by the login, so getAllItems() is a reload, and
             // calling it twice makes the first one superseded.
             return HomeDriver::logInToHome(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
         },
         [](AppFixture &app) { HomeDriver::homeScreen(app)->getAllItems(); }, nullptr,
         [](AppFixture &app) { HomeDriver::homeScreen(app)->getAllItems(); }},
        {QStringLiteral("alerts list"), "GET", QStringLiteral("alerts"),
         [](AppFixture &app) {
             // The same click on the alert button serves the row for marking alerts read. Here the
             // list fails and the customer is told; there the mark fails and nothing is told.
             return HomeDriver::logInToHome(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
         },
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
             // The NIB screen asks for the accounts as it opens. Requests to the same path are
             // behind the cheque-book, picker and transfer form rows too, each from another
             // screen, because each screen tells the failure itself.
             AccountsDriver::openScreen<NibIbanViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_NIB")});
         }},
        {QStringLiteral("approvals list"), "GET", QStringLiteral("operations/signed"),
         [](AppFixture &app) { return ApprovalsDriver::open(app) && settle(); },
         [](AppFixture &app) { front<OperationAprovalViewController>(app)->loadData(); }, nullptr,
         [](AppFixture &app) { front<OperationAprovalViewController>(app)->loadData(); }},
        {QStringLiteral("account movements"), "GET", QStringLiteral("accounts/{accountId}/movements"),
         [](AppFixture &app) {
             // Selecting the first account again starts a load of its movements, just as a choice
             // by the customer would. The screen has shown movements by then, and they are
             // expected to stay.
             return openLeaf<AccountMovementsListViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_MOVEMENTS")});
         },
         [](AppFixture &app) { front<AccountMovementsListViewController>(app)->didSelectAccount(firstAccount()); },
         nullptr,
         [](AppFixture &app) { front<AccountMovementsListViewController>(app)->didSelectAccount(firstAccount()); }},
        {QStringLiteral("financing plan"), "GET", QStringLiteral("financial/plan"),
         [](AppFixture &app) {
             // Works like the account movements row: the plan is loaded once, and choosing the
             // first account loads it again.
             return openLeaf<CheckFinancialPlanViewController>(
                 app, {QStringLiteral("MENU_FINANCING"), QStringLiteral("MENU_FINANCING_PLAN")});
         },
         [](AppFixture &app) { front<CheckFinancialPlanViewController>(app)->didSelectAccount(firstAccount()); },
         nullptr,
         [](AppFixture &app) { front<CheckFinancialPlanViewController>(app)->didSelectAccount(firstAccount()); }},
        {QStringLiteral("pending operation detail"), "GET", QStringLiteral("operations/{operationId}/generic"),
         [](AppFixture &app) {
             // Opens the approvals as far as O2006's card and stops there. The signature
             // withdrawal row goes on into the detail in its open step; here entering the detail
             // is the step that fails.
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
             // The cards are loaded once before getAllCards() is called, so the failure meets a
             // list with cards in it.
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
             // Logging in and opening the messages loads the list once; the step and its second
             // load then ask for it again.
             return MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) { front<MessagesListViewController>(app)->loadConversation(); }, nullptr,
         [](AppFixture &app) { front<MessagesListViewController>(app)->loadConversation(); }},
        {QStringLiteral("reference payment"),
         "POST",
         QStringLiteral("payments/interbancos/references/{referenceId}/entity/{entityId}/pay"),
         referencePaymentSummary,
         pay,
         paymentNotMade,
         {},
         true},
        {QStringLiteral("recharge payment"),
         "POST",
         QStringLiteral("payments/interbancos/recharge/CR1000/entity/10002/pay"),
         [](AppFixture &app) {
             // The row's path names CR1000 and entity 10002, so the product chosen below has to be
             // the one with those ids. Paying for another product would not meet the fault, and no
             // failure would be told.
             IBRechargeViewController *screen = RechargePaymentDriver::openRecharge(
                 app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
             return toSummary(screen,
                              screen && RechargePaymentDriver::choose(screen, QStringLiteral("Credelec 1000 MT")));
         },
         pay,
         paymentNotMade,
         {},
         true},
        {QStringLiteral("multichoice payment"),
         "POST",
         QStringLiteral("payments/interbancos/multichoice/{packageId}/entity/{entityId}/pay"),
         [](AppFixture &app) {
             using namespace MultiChoicePaymentDriver;
             IBMultiChoiceViewController *screen =
                 openPayment(app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
             // The conditions run from left to right: the card is checked for DSTV first, and only
             // then is the package chosen. Both have to succeed for the summary to be reached.
             return toSummary(screen,
                              screen && checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890"))
                                  && choose(screen, packageSection, QStringLiteral("DStv Família")));
         },
         pay,
         paymentNotMade,
         {},
         true},
        {QStringLiteral("SYSAPP payment"),
         "POST",
         QStringLiteral("payments/sysapp/jue/pay"),
         [](AppFixture &app) { return sysappSummary(app, SYSAPPPaymentDriver::jue, jueReference); },
         pay,
         paymentNotMade,
         {},
         true},
        {QStringLiteral("SYSAPP reference check"), "GET", QStringLiteral("payments/sysapp/jue/validate/{referenceId}"),
         [](AppFixture &app) { return sysappReferenceTyped(app, SYSAPPPaymentDriver::jue, jueReference); },
         [](AppFixture &app) { SYSAPPPaymentDriver::pressValidate(front<SYSAPPPaymentViewController>(app)); }},
        {QStringLiteral("multichoice card check"), "GET",
         QStringLiteral("payments/interbancos/multichoice/validateClient/{clientNumber}/businessId/{businessUnit}"),
         [](AppFixture &app) {
             using namespace MultiChoicePaymentDriver;
             IBMultiChoiceViewController *screen =
                 openPayment(app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
             // Choosing DSTV starts a load of its packages, a request with its own row. The
             // settle() below lets it end, so that nothing but the card check is under way when
             // validate is pressed.
             if (!screen || !choose(screen, ispTypeSection, QStringLiteral("DSTV")))
                 return false;
             PaymentFormDriver::typeInto(screen, PaymentParameterKey::cardNumber, QStringLiteral("1234567890"));
             return settle();
         },
         [](AppFixture &app) { MultiChoicePaymentDriver::pressValidate(front<IBMultiChoiceViewController>(app)); }},
        {QStringLiteral("favourite of a payment"),
         "POST",
         QStringLiteral("favorites"),
         referencePaymentMade,
         [](AppFixture &app) {
             // The favourite is offered on the result of a payment, which is why the row first
             // makes a real payment. The action is triggered directly, without opening a menu.
             front<GenericPaymentViewController>(app)->resultSection()->favoritesAction()->trigger();
         },
         "Outcome.Favourite.Add.NotDone.Msg",
         {},
         true},
        {QStringLiteral("beneficiary add"),
         "POST",
         QStringLiteral("transfers/beneficiaries"),
         [](AppFixture &app) { return openBeneficiary(app, true) != nullptr; },
         [](AppFixture &app) {
             // The detail has one bar item for adding and another for saving an edit. This row
             // uses the add item, and the edit row uses the save item on the same screen.
             auto *detail = front<BeneficiaryDetailViewController>(app);
             ProfileDriver::clickBarItem(detail, detail->addItem());
         },
         "Outcome.Beneficiary.Add.NotDone.Msg",
         {},
         true},
        {QStringLiteral("beneficiary edit"), "PUT", QStringLiteral("transfers/beneficiaries/B1001"),
         [](AppFixture &app) { return openBeneficiary(app, false) != nullptr; },
         [](AppFixture &app) {
             auto *detail = front<BeneficiaryDetailViewController>(app);
             ProfileDriver::clickBarItem(detail, detail->saveItem());
         },
         "Outcome.Beneficiary.Edit.NotDone.Msg"},
        {QStringLiteral("beneficiary deletion"), "DELETE", QStringLiteral("transfers/beneficiaries/B1001"),
         [](AppFixture &app) { return openBeneficiary(app, false) != nullptr; },
         [](AppFixture &app) {
             // The deletion is pressed from the same edit form as the edit row, and its fault
             // names the same beneficiary, B1001. No confirming alert is answered here: the click
             // alone is expected to send the request.
             QTest::mouseClick(front<BeneficiaryDetailViewController>(app)->deleteBtn(), Qt::LeftButton);
         },
         "Outcome.Beneficiary.Delete.NotDone.Msg"},
        {QStringLiteral("card cancellation"), "PUT", QStringLiteral("cards/C1001/cancel"),
         [](AppFixture &app) {
             // The first card of the list has to be C1001, because the row's path names it.
             // Reordering the demo cards breaks this row and the card movements row.
             CardListViewController *list =
                 CardsDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
             CancelCardViewController *form = list ? CardsDriver::openCancellation(list, 0) : nullptr;
             // A reason is picked as part of opening, so that the cancel button is all that is
             // left for the step.
             if (form)
                 CardsDriver::pickReason(form, 0);
             return form && settle();
         },
         [](AppFixture &app) { QTest::mouseClick(cancellation(app)->cancelBtn(), Qt::LeftButton); },
         "Outcome.Card.Cancel.NotDone.Msg"},
        {QStringLiteral("card movements"), "GET", QStringLiteral("cards/C1001/movementsV2"),
         [](AppFixture &app) {
             // The list is opened and settled first; opening the movements of card 0 is the step,
             // and it is also what sends the request.
             return CardsDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) { CardsDriver::openMovements(CardsDriver::listScreen(app), 0); }},
        {QStringLiteral("message send"),
         "POST",
         QStringLiteral("conversations/CV1001/messages"),
         [](AppFixture &app) {
             // Row 0 has to be conversation CV1001, which the path names. Opening it loads the
             // thread's messages, so settle() waits for them before anything is sent.
             MessagesListViewController *list =
                 MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
             return list && MessagesDriver::openRow(app, list, 0) && settle();
         },
         [](AppFixture &app) {
             // If the thread is not there, nothing is sent, and the row fails waiting for its
             // message instead of crashing.
             if (MessagesViewController *thread = MessagesDriver::threadScreen(app))
                 MessagesDriver::send(thread, QStringLiteral("Bom dia"));
         },
         "Outcome.Message.Send.NotDone.Msg",
         {},
         true},
        {QStringLiteral("new conversation"),
         "POST",
         QStringLiteral("conversations"),
         [](AppFixture &app) {
             MessagesListViewController *list =
                 MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
             if (!list || !settle())
                 return false;
             // The first button on the right of the bar starts a new conversation. The thread
             // screen it opens also shows existing conversations, so the message send row uses the
             // same screen with another path.
             list->navigationItem()->rightBarButtonItems().constFirst()->trigger();
             if (!AppFixture::waitFor([&app] { return MessagesDriver::threadScreen(app) != nullptr; }) || !settle())
                 return false;
             // The subject is typed here and the message text in the step, so that sending is the
             // step's last act.
             retype(MessagesDriver::threadScreen(app)->nwMsgSubjectTextField(), QStringLiteral("Ajuda"));
             return true;
         },
         [](AppFixture &app) {
             if (MessagesViewController *thread = MessagesDriver::threadScreen(app))
                 MessagesDriver::send(thread, QStringLiteral("Preciso de ajuda"));
         },
         "Outcome.Conversation.Create.NotDone.Msg",
         {},
         true},
        {QStringLiteral("nib and iban send"), "POST", QStringLiteral("accounts/{accountId}/sendinfo/email"),
         [](AppFixture &app) { return nibWithRecipient(app, false, QStringLiteral("ana@exemplo.mz")); },
         [](AppFixture &app) { front<NibIbanViewController>(app)->sendItem()->trigger(); }},
        {QStringLiteral("account rename"), "PUT", QStringLiteral("accounts/A1001"),
         [](AppFixture &app) {
             // The account on the screen has to be A1001, since the path names it and another
             // account's rename would not fail.
             auto *screen = openLeaf<AccountInfoViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_DETAILS")});
             // The name can be typed only after the edit item is clicked. If the click does not
             // work, open fails instead of typing into a field that takes nothing.
             if (!screen || !AccountsDriver::clickBarItem(screen, screen->editItem()))
                 return false;
             retype(screen->accountName(), QStringLiteral("Nova"));
             return true;
         },
         [](AppFixture &app) {
             auto *screen = front<AccountInfoViewController>(app);
             AccountsDriver::clickBarItem(screen, screen->saveItem());
         },
         "Outcome.Account.Rename.NotDone.Msg"},
        {QStringLiteral("profile save"), "PUT", QStringLiteral("customers"),
         [](AppFixture &app) {
             // This row uses João, while the picture row uses Maria. The two change different
             // things with different requests: the profile goes to customers, the picture to
             // customers/mobileimage.
             ProfileViewController *screen =
                 ProfileDriver::openProfile(app, DemoCustomers::joao, DemoCustomers::joaoPassword);
             if (!screen || !ProfileDriver::clickBarItem(screen, screen->editItem()))
                 return false;
             retype(screen->shortNameTextField(), QStringLiteral("Joca"));
             return true;
         },
         [](AppFixture &app) {
             auto *screen = front<ProfileViewController>(app);
             ProfileDriver::clickBarItem(screen, screen->saveItem());
         },
         "Outcome.Profile.Unconfirmed.Msg"},
        {QStringLiteral("first-login password change"),
         "POST",
         QStringLiteral("authentication/modifyPassword"),
         [](AppFixture &app) {
             FirstLoginViewController *screen = FirstLoginDriver::firstLogin(app, false);
             // The same password goes into both fields, so that the form accepts it and the
             // continue button sends the change.
             if (screen)
                 FirstLoginDriver::typeNewPassword(screen, FirstLoginDriver::newPassword,
                                                   FirstLoginDriver::newPassword);
             return screen != nullptr;
         },
         [](AppFixture &app) {
             // This screen belongs to the login, so it is found with LoginDriver::topScreen and
             // not with front().
             QTest::mouseClick(LoginDriver::topScreen<FirstLoginViewController>(app)->continueBtn(), Qt::LeftButton);
         },
         // The dropped connection never reached the route: the customer's record says the change was not made.
         "Outcome.FirstLoginPassword.NotDone.Msg",
         {},
         true},
        {QStringLiteral("transfer send"),
         "POST",
         QStringLiteral("transfers"),
         [](AppFixture &app) { return transferConfirmation(app, QStringLiteral("1000")) && settle(); },
         [](AppFixture &app) { TransferDriver::tapTransfer(front<TransfersConfirmViewController>(app)); },
         // The dropped connection never reached the route: the account's transfers say it was not made.
         "Outcome.Transfer.NotDone.Msg",
         {},
         true},
        {QStringLiteral("transfer form accounts"), "GET", QStringLiteral("accounts"),
         [](AppFixture &app) {
             // The transfer form is reached from the scheduled transfers with the add item.
             // Opening the form is the step, and it asks for the accounts again on its own.
             return BeneficiaryDriver::openScheduling(app, DemoCustomers::maria, DemoCustomers::mariaPassword)
                 && settle();
         },
         [](AppFixture &app) {
             auto *list = front<SchedulingViewController>(app);
             ProfileDriver::clickBarItem(list, list->addItem());
         }},
        {QStringLiteral("sms resend"), "POST", QStringLiteral("challenge/reSend"),
         [](AppFixture &app) {
             // With this amount the bank answers the transfer with an SMS challenge, which the
             // next lines wait for. The transfer send row types 1000 instead and fails at the
             // transfer itself.
             TransfersConfirmViewController *confirm = transferConfirmation(app, QStringLiteral("6000000"));
             if (!confirm || !settle())
                 return false;
             // This transfer is sent with nothing failing; it is only the way to the SMS screen.
             // The row is about the resend button, and its path is that of the resend alone.
             TransferDriver::tapTransfer(confirm);
             return AppFixture::waitFor([&app] { return front<SMSViewController>(app) != nullptr; }) && settle();
         },
         [](AppFixture &app) { QTest::mouseClick(front<SMSViewController>(app)->sendSMSBtn(), Qt::LeftButton); }},
        {QStringLiteral("beneficiary chooser"), "GET", QStringLiteral("transfers/beneficiaries"),
         [](AppFixture &app) {
             // The form for other banks is opened, whose destination row has a button for choosing
             // a beneficiary.
             return TransferDriver::openForm(app, DemoCustomers::maria, DemoCustomers::mariaPassword,
                                             TransferDriver::interBank)
                 && settle();
         },
         [](AppFixture &app) {
             // The cell is used without a check, so the destination row must be of this class in
             // the form that open left in front.
             auto *destination = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(
                 front<TransfersViewController>(app), TransfersViewController::Row::destination));
             QTest::mouseClick(destination->beneButton(), Qt::LeftButton);
         }},
        {QStringLiteral("exchange simulation"), "GET", QStringLiteral("exchange/validate"), openExchangeRequest,
         [](AppFixture &app) { pressExchangeRow(app, ForeignCoinRequestViewController::simulationRow); }},
        {QStringLiteral("exchange request"), "POST", QStringLiteral("exchange/request"),
         [](AppFixture &app) {
             // Only an amount whose figures are shown is confirmed.
             if (!openExchangeRequest(app))
                 return false;
             pressExchangeRow(app, ForeignCoinRequestViewController::simulationRow);
             // The simulation's figures have to arrive before the confirm button is pressed, so
             // its request is waited for here and not in the step.
             return AppFixture::waitForRequestsDone() && settle();
         },
         [](AppFixture &app) { pressExchangeRow(app, ForeignCoinRequestViewController::confirmRow); },
         "Error.OutcomeUnknown.ForeignCurrency.Msg"},
        {QStringLiteral("cheque-book kinds"), "GET", QStringLiteral("checks/types"), logInMaria, openChequeBook},
        {QStringLiteral("cheque-book send"), "POST", QStringLiteral("checks/issue/sendmail"),
         [](AppFixture &app) {
             auto *form = logInMaria(app) ? openChequeBook(app) : nullptr;
             // The form loads more than one thing as it opens. Its own loading flag and the
             // requests are both waited for, so that pressing send acts on a complete form.
             return form && AppFixture::waitFor([form] { return !form->isLoading(); }) && settle();
         },
         [](AppFixture &app) {
             QTest::mouseClick(front<BankCheckViewController>(app)->sendRequestBtn(), Qt::LeftButton);
         },
         "Error.OutcomeUnknown.ChequeBook.Msg"},
        {QStringLiteral("menu favourites"), "GET", QStringLiteral("favorites"),
         [](AppFixture &app) { return logInMaria(app) && MenuDriver::openMenu(app) && settle(); },
         [](AppFixture &app) { QTest::mouseClick(MenuDriver::menu(app)->header()->favoritesBtn(), Qt::LeftButton); }},
        {QStringLiteral("menu favourite deletion"), "DELETE", QStringLiteral("favorites/F1002"), openFavourites,
         [](AppFixture &app) {
             // The cast is not checked. openFavourites has made sure that section 0 holds three
             // items, and item 1 of it, the second, has to be F1002, as in the row's path.
             auto *cell = static_cast<MenuFavoritesCell *>(
                 MenuDriver::menu(app)->collectionView()->cellForItemAtIndexPath(IndexPath(0, 1)));
             QTest::mouseClick(cell->deleteBtn(), Qt::LeftButton);
         },
         "Outcome.Favourite.Delete.NotDone.Msg"},
        {QStringLiteral("access-group change"),
         "POST",
         QStringLiteral("authentication/setSessionContractAccountGroup"),
         [](AppFixture &app) {
             // The step taps the second access group, so the customer has to belong to at least
             // two. João is used for that reason, and the groups must be listed before open is
             // done.
             if (!MenuDriver::logInWithMenu(app, DemoCustomers::joao, DemoCustomers::joaoPassword) || !settle()
                 || !MenuDriver::openMenu(app))
                 return false;
             MenuViewController *menu = MenuDriver::menu(app);
             QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
             // The list does not exist until the profile button has brought it up, so its
             // appearance is what is waited for.
             return AppFixture::waitFor([menu] { return menu->accessGroupList() != nullptr; }) && settle();
         },
         [](AppFixture &app) {
             TableView *groups = MenuDriver::menu(app)->accessGroupList();
             // The click goes to the viewport, so the scroll offset is taken off the row's
             // position, as when a conversation is opened.
             const QRect second = groups->rectForRowAtIndexPath(IndexPath::forRow(1, 0));
             QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, second.center() - groups->contentOffset());
         },
         "Outcome.AccessGroup.NotDone.Msg",
         {},
         true},
        {QStringLiteral("forgetting the user on the PIN screen"),
         "POST",
         QStringLiteral("authentication/invalidateRememberMeLogin"),
         [](AppFixture &app) {
             if (!LoginDriver::logIn(app, DemoCustomers::maria, DemoCustomers::mariaPassword, true) || !settle())
                 return false;
             // The PIN screen comes at the start of the app for a customer it remembers. The row
             // therefore logs in, ends the session and restarts. With no session running there,
             // the case of a session ended by the bank is skipped for this row.
             NVSessionManager::sharedManager()->endSession();
             app.restart();
             return AppFixture::waitFor([&app] { return LoginDriver::pinScreen(app) != nullptr; }) && settle();
         },
         [](AppFixture &app) {
             QTest::mouseClick(LoginDriver::pinScreen(app)->cancelBtn(), Qt::LeftButton);
             // Cancelling asks first whether the user is to be forgotten, and button 1 lets the
             // request go.
             answerAlert(1);
         },
         nullptr,
         {},
         false,
         true},
        {QStringLiteral("picture upload"), "POST", QStringLiteral("customers/mobileimage"),
         [](AppFixture &app) {
             ProfileViewController *screen =
                 ProfileDriver::openProfile(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
             if (!screen || !ProfileDriver::clickBarItem(screen, screen->editItem()))
                 return false;
             QTest::mouseClick(screen->photoBtn(), Qt::LeftButton);
             // A picture made here is written to a file and offered as if chosen from the
             // customer's pictures, so that saving the profile has something to upload.
             QImage picture(640, 480, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             AlertView *sheet = ProfileDriver::waitForSheet();
             return sheet
                 && ProfileDriver::chooseFromRoll(sheet, ProfileDriver::pictureFile(picture, QStringLiteral("new")));
         },
         [](AppFixture &app) {
             // Choosing a picture does not upload it; saving does. The upload has no text of its
             // own for a lost reply, so a dropped connection is told with the general message.
             auto *screen = front<ProfileViewController>(app);
             ProfileDriver::clickBarItem(screen, screen->saveItem());
         }},
        {QStringLiteral("forgetting the device"), "POST", QStringLiteral("authentication/disassociateDevice"),
         [](AppFixture &app) {
             ProfileViewController *screen =
                 ProfileDriver::openProfile(app, DemoCustomers::maria, DemoCustomers::mariaPassword, true);
             // The button's visibility is part of the condition: the profile is opened for a
             // device that is remembered, and without that there would be nothing to forget.
             return screen && screen->forgetDeviceButton()->isVisible();
         },
         [](AppFixture &app) {
             QTest::mouseClick(front<ProfileViewController>(app)->forgetDeviceButton(), Qt::LeftButton);
             answerAlert(1);
         }},
        {QStringLiteral("statement download"), "GET", QStringLiteral("extracts/{externalId}/{fileName}"),
         [](AppFixture &app) {
             // The statements are loaded first, so that the step can tap the second row and fail
             // on the download alone.
             return openLeaf<ExtractsViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_EXTRACTS")});
         },
         [](AppFixture &app) {
             tapTableRow(front<ExtractsViewController>(app)->tableView(), IndexPath::forRow(1, 0));
         }},
        {QStringLiteral("receipt download"), "GET", QStringLiteral("operations/generateReceipt"), openReceiptOperation,
         pressReceipt},
        {QStringLiteral("marking alerts read"),
         "PUT",
         QStringLiteral("alerts/{id}"),
         [](AppFixture &app) {
             // Opening the alerts also marks them read. That mark is the request that fails here,
             // and the customer is not told; the test then checks that it was sent and that no
             // alert came.
             return HomeDriver::logInToHome(app, DemoCustomers::maria, DemoCustomers::mariaPassword);
         },
         [](AppFixture &app) { QTest::mouseClick(HomeDriver::homeScreen(app)->alertBtn(), Qt::LeftButton); },
         nullptr,
         {},
         false,
         true},
        {QStringLiteral("conversation deletion"), "DELETE", QStringLiteral("conversations"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) {
             // The swipe button is found by its text, so a change of that label in the app has to
             // be made here too.
             MessagesDriver::tapSwipeButton(front<MessagesListViewController>(app), 0, QStringLiteral("Eliminar"));
         }},
        {QStringLiteral("conversation move"), "PUT", QStringLiteral("conversations/CV1001"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, DemoCustomers::maria, DemoCustomers::mariaPassword) && settle();
         },
         [](AppFixture &app) {
             // Pressing this button moves the conversation with a PUT, whose path names CV1001.
             // The conversation in row 0 therefore has to be that one.
             MessagesDriver::tapSwipeButton(front<MessagesListViewController>(app), 0, QStringLiteral("Resolvida"));
         }},
        {QStringLiteral("multichoice services"), "GET", QStringLiteral("payments/interbancos/multichoice/service/all"),
         openMultiChoice, [](AppFixture &app) { front<IBMultiChoiceViewController>(app)->loadIspTypes(); }},
        {QStringLiteral("multichoice packages"), "GET", QStringLiteral("payments/interbancos/multichoice/service/DSTV"),
         openMultiChoice,
         [](AppFixture &app) {
             // Choosing the service is what loads its packages, and the path ends in the service's
             // name, DSTV, so the two have to agree.
             MultiChoicePaymentDriver::choose(front<IBMultiChoiceViewController>(app),
                                              MultiChoicePaymentDriver::ispTypeSection, QStringLiteral("DSTV"));
         }},
        {QStringLiteral("recharge products"), "GET", QStringLiteral("payments/interbancos/recharge/entity/10002"),
         [](AppFixture &app) {
             // The recharge opens with its products already loaded, and the step calls the load
             // again.
             return RechargePaymentDriver::openRecharge(app, DemoCustomers::maria, DemoCustomers::mariaPassword,
                                                        QStringLiteral("A1001"))
                 && settle();
         },
         [](AppFixture &app) { front<IBRechargeViewController>(app)->loadProducts(); }},
        {QStringLiteral("account detail"), "GET", QStringLiteral("accounts/{accountId}/generic"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<GenericAccountDetailViewController>(
                 app, {QStringLiteral("MENU_FINANCING"), QStringLiteral("MENU_FINANCING_CREDITACCOUNTS_INFO")});
         }},
        {QStringLiteral("nib and iban send by sms"), "POST", QStringLiteral("accounts/{accountId}/sendinfo/sms"),
         [](AppFixture &app) { return nibWithRecipient(app, true, QStringLiteral("841234567")); },
         [](AppFixture &app) { front<NibIbanViewController>(app)->sendItem()->trigger(); }},
        {QStringLiteral("cheque-book branches"), "GET", QStringLiteral("branches"), chequeBookWithoutBranches,
         [](AppFixture &app) {
             // The branches failed to load earlier, in open, so pressing the delivery button makes
             // the form ask for them again. That second request is the one that fails here.
             QTest::mouseClick(front<BankCheckViewController>(app)->deliveryBtn(), Qt::LeftButton);
         }},
        {QStringLiteral("payments history"), "GET", QStringLiteral("payments/search"), logInMaria, openPaymentsHistory},
        {QStringLiteral("payments history channels"), "GET", QStringLiteral("channels"), logInMaria,
         openPaymentsHistory},
        {QStringLiteral("payment receipt"), "GET", QStringLiteral("payments/{receiptId}/receipt"), referencePaymentMade,
         [](AppFixture &app) {
             // The receipt is not downloaded from the action itself: the action opens a view of
             // options, and the download button is found in it by its tag. If it is missing,
             // nothing is clicked.
             PaymentResultSection *result = front<GenericPaymentViewController>(app)->resultSection();
             result->optionsAction()->trigger();
             if (auto *download = qobject_cast<QPushButton *>(
                     View::viewWithTag(result->optionsView(), PaymentResultSection::downloadButtonTag)))
                 QTest::mouseClick(download, Qt::LeftButton);
         }},
        {QStringLiteral("INSS reference check"), "GET", QStringLiteral("payments/sysapp/inss/validate/{referenceId}"),
         [](AppFixture &app) { return sysappReferenceTyped(app, SYSAPPPaymentDriver::inss, inssReference); },
         [](AppFixture &app) { SYSAPPPaymentDriver::pressValidate(front<SYSAPPPaymentViewController>(app)); }},
        {QStringLiteral("INSS payment"),
         "POST",
         QStringLiteral("payments/sysapp/inss/pay"),
         [](AppFixture &app) { return sysappSummary(app, SYSAPPPaymentDriver::inss, inssReference); },
         pay,
         paymentNotMade,
         {},
         true},
    };
}

// Whether the path fits the row's pattern ("{name}" is any segment).
bool fitsPath(const QString &pattern, const QString &path)
{
    // The pattern "alerts/{id}" has two segments, so it fits "alerts/7" but neither "alerts" nor
    // "alerts/7/read". Different lengths end the comparison before any segment is read, which
    // keeps the index inside both lists.
    const QStringList wanted = pattern.split(u'/');
    const QStringList segments = path.split(u'/');
    bool fits = segments.size() == wanted.size();
    for (int index = 0; fits && index < wanted.size(); ++index)
        fits = wanted[index].startsWith(u'{') || wanted[index] == segments[index];
    return fits;
}

// The calls the screen base tells nothing of: pictures (a failed one leaves its placeholder), the session's own side
// menu (retried by the session), and the login (told by the login screen as the session's delegate).
const QList<QPair<QByteArray, QString>> untold = {
    {"GET", QStringLiteral("avatars/{file}")},        {"GET", QStringLiteral("customers/image")},
    {"GET", QStringLiteral("payments/logos/{file}")}, {"GET", QStringLiteral("menu")},
    {"POST", QStringLiteral("authentication")},
};

// The requests of the step the stand-in has received since its journal was cleared.
int sends(SandboxServer &server, const Scenario &step)
{
    // Counts every matching request, those that failed included. The number is meaningful only
    // from the last clearJournal(), so a test that needs exact counts clears the journal right
    // before its step.
    int count = 0;
    for (const SandboxRequest &request : server.journal())
        count += request.method == step.method && fitsPath(step.path, request.path) ? 1 : 0;
    return count;
}

bool isInAlert(const QWidget *widget)
{
    // Starts with the widget itself and climbs through its parents. A widget that has no alert
    // above it ends the loop at null.
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const AlertView *>(widget))
            return true;
    }
    return false;
}

// The places that tell the message: alerts that say it, and texts on the window outside alerts that are it.
int tellings(Window *window, const QString &message)
{
    // An alert's message also stands in a label of the same window. The first loop counts it and
    // the second leaves it out through isInAlert; counted by both, one alert would give 2, and the
    // tests that expect exactly 1 would fail.
    int count = 0;
    // In an alert the message may stand beside a title, so containing it is enough. A label
    // outside must be the message and nothing else, so a longer text that includes it is not
    // counted.
    for (AlertView *alert : LoginDriver::alerts())
        count += LoginDriver::alertTexts(alert).join(u'\n').contains(message) ? 1 : 0;
    for (QLabel *label : window->findChildren<QLabel *>())
        count += label->isVisible() && label->text() == message && !isInAlert(label) ? 1 : 0;
    return count;
}

// Every text on the window, for a failure's report.
QString shownTexts(Window *window)
{
    // Labels inside alerts are listed too. The text also serves to compare the window before and
    // after a late reply, so a changed, added or missing label shows as a difference.
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts.join(u" | ");
}

// What the rows of theMessageIsToldOnce saw of the walk everyCallerHasARow checks, in this process: the requests on
// the way to each step, and those of the step taken again with nothing failing once its 500 was told. Each row
// opens its screen with the stand-in as shipped, so everyCallerHasARow walks only the steps no row took again.
struct Walked
{
    // Holds the method and the real path, such as "GET accounts/A1001/generic", not the row's
    // pattern. Being a set, it keeps a request that several rows send once.
    QSet<QString> sent;
    // Indexes into scenarios(), so they mean the same row in each test as long as the table keeps
    // its order within the run.
    QSet<int> taken;
};

Walked &walked()
{
    // A static of the function lasts as long as the process and so carries over between test
    // slots. When everyCallerHasARow is run alone it starts empty, and every row is walked.
    static Walked seen;
    return seen;
}

void noteJournal(const SandboxServer &server)
{
    // Adds to what was noted before and leaves the journal alone. It has to be called before
    // clearJournal(), or the requests on the way to the step are lost to everyCallerHasARow.
    for (const SandboxRequest &request : server.journal())
        walked().sent.insert(QString::fromLatin1(request.method) + u' ' + request.path);
}

// A failed request of a screen shows its message exactly once: in the empty state when that is what the customer
// sees, else in the failure alert; rows already on screen stay. A superseded load's late reply shows nothing.
class TestFailuresAreShown : public AppTestCase
{
    Q_OBJECT

protected:
    // An empty function takes away any monitor a test has set, so each test starts without the "no
    // network" answer.
    void initTest() override { Reachability::setMonitor({}); }

private Q_SLOTS:
    // Qt Test runs this after a failed or skipped row as well, so the false answer of a no-network
    // row cannot reach the next one.
    void cleanup() { Reachability::setMonitor({}); }

    void theMessageIsToldOnce_data()
    {
        // The row is passed by its index, because a Scenario holds functions and test data needs
        // types known to QVariant. The failure is passed as an int for the same reason.
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("failureValue");
        const QList<Scenario> all = scenarios();
        for (int index = 0; index < all.size(); ++index) {
            // The bytes stay in a named variable because name points into them; a temporary would
            // be gone before addRow reads it.
            const QByteArray utf8 = all[index].name.toUtf8();
            const char *name = utf8.constData();
            QTest::addRow("%s, a 500", name) << index << int(Failure::ServerError);
            QTest::addRow("%s, a dropped connection", name) << index << int(Failure::Dropped);
            QTest::addRow("%s, no network", name) << index << int(Failure::NoNetwork);
            // Only a screen that can start a second load while the first runs has a superseded
            // reply, so these cases hang on the row having that step.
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
        // A copy, since the table returned by scenarios() is gone at the end of this line.
        const Scenario step = scenarios().at(scenario);
        QVERIFY(step.open(*m_app));
        // An alert left over from opening would be counted as telling the failure or hide that
        // none came.
        QVERIFY(LoginDriver::alerts().isEmpty());

        SandboxServer &server = m_app->server();
        // The requests made on the way are noted now, because the journal is cleared before the
        // step is taken.
        noteJournal(server);
        const SandboxFault serverError = MessagesDriver::serverError(serverMessage);
        // In both late cases the step is taken twice and the first reply is held back. They differ
        // in which of the two loads fails.
        const bool late = failure == Failure::LateFailure || failure == Failure::LateSuccess;
        // Set only for the cases without a second load. QPointer turns null if the screen is
        // destroyed, so the comparison at the end cannot be made with a dead screen.
        QPointer<ViewController> actedOn;
        if (late) {
            // The first load's reply is held until the second's has come. A late success holds nothing ("{}"), so
            // that it would empty what the screen shows if it reached the screen.
            SandboxFault held = failure == Failure::LateFailure
                ? serverError
                : SandboxFault{.status = 200, .contentType = QByteArray("application/json"), .body = QByteArray("{}")};
            held.hold = true;
            server.setFault(step.method, step.path, held);
            server.clearJournal();
            step.act(*m_app);
            // This step's own request: a late call of the screen before (its picture) may reach the journal first.
            QVERIFY(AppFixture::waitFor([&server, &step] { return sends(server, step) > 0; }));
            // The first request is already held with its own reply, so this applies to the second.
            // For a late failure the second load is answered without a fault; for a late success
            // the second one fails, and its message has to survive the first one's reply.
            server.setFault(step.method, step.path, failure == Failure::LateSuccess ? serverError : SandboxFault{});
            step.again(*m_app);
        } else if (failure == Failure::SessionEnded) {
            // The reply is a 401 with the bank's code and words in its body. The session is
            // expected to end because of it, whichever request receives it.
            server.setFault(step.method, step.path,
                            {.status = 401,
                             .contentType = QByteArray("application/json"),
                             .body = QByteArray(R"({"code":"invalid_token_for_channel","message":")")
                                 + sessionEndedMessage + QByteArray(R"("})")});
            // Some rows act before or after a session, such as the PIN screen. Without a session
            // there is nothing the bank could end, so the case is skipped before the step is
            // taken.
            if (!NVSessionManager::sharedManager()->isSessionRunning())
                QSKIP("No session runs on this screen.");
            step.act(*m_app);
            // One alert, the expiry's, in the bank's words: the message is not told besides.
            QVERIFY(AppFixture::waitFor([] { return ExpiryDriver::alert(); }));
            QVERIFY(m_app->waitUntilQuiet());
            QVERIFY2(LoginDriver::alerts().size() == 1, qPrintable(shownTexts(m_app->window())));
            // The alerts are compared by identity: the only one showing has to be the expiry's,
            // not some other alert that happens to carry the same text.
            QCOMPARE(LoginDriver::alerts().constFirst(), ExpiryDriver::alert());
            QCOMPARE(tellings(m_app->window(), QString::fromUtf8(sessionEndedMessage)), 1);
            QVERIFY(!NVSessionManager::sharedManager()->isSessionRunning());
            // The checks below are about a screen that goes on after a failure. Here the session
            // is gone, so they do not apply.
            return;
        } else {
            if (failure == Failure::NoNetwork)
                Reachability::setMonitor([] { return false; });
            // The dropped connection is set for the no-network case as well, because a request may
            // still be sent when the monitor reports no network.
            server.setFault(step.method, step.path,
                            failure == Failure::ServerError ? serverError : SandboxFault{.dropConnection = true});
            server.clearJournal();
            // Taken before the step, since the step itself may bring another screen to the front.
            // It is compared at the end to see whether the failure left the customer where he was.
            actedOn = MenuDriver::frontScreen(*m_app);
            step.act(*m_app);
        }

        // A request unsafe to repeat that lost its connection once sent may have been executed: it says so (with no
        // network reported at its start it is still sent, and the stand-in drops it).
        const bool lost = failure == Failure::Dropped || failure == Failure::NoNetwork;
        // Three texts are possible. A card cancellation that loses its connection shows its own
        // text, a lost reference check the general no-connection text, and a 500 the server's
        // words. A late success also expects the server's words, since its second load is the one
        // that failed.
        const QString message = lost && step.unknownOutcome ? NVLocalized(step.unknownOutcome)
            : lost                                          ? NVLocalized("Error.NoConnection.Msg")
                                                            : QString::fromUtf8(serverMessage);
        // A late failure and a row that tells nothing have no message to wait for. Their silence
        // is checked further down, once everything has ended.
        if (failure != Failure::LateFailure && !step.toldNothing) {
            QVERIFY2(AppFixture::waitFor([this, &message] { return tellings(m_app->window(), message) > 0; }),
                     qPrintable(shownTexts(m_app->window())));
        }
        // What the second load left on the window once it has ended and what it posted has run, before the first
        // one's late reply is let go.
        if (late)
            QVERIFY(EventLoopQuiet::waitUntil(
                [&] { return sends(server, step) >= 2 && AppFixture::requestsUnderWay() == 1; }));
        // At this point one request is still under way, the held one, and the second load has
        // finished. What the window shows now is what it must still show at the end.
        const QString beforeLateReply = late ? shownTexts(m_app->window()) : QString();
        if (late)
            server.releaseHeld();
        QVERIFY(settle());
        // The late reply has come once nothing is under way.
        QVERIFY(m_app->waitUntilQuiet());
        // Waited for again, because what ran while the app became quiet may have started another
        // request or loader.
        QVERIFY(settle());
        // A superseded reply changes nothing on the window.
        if (late)
            QCOMPARE(shownTexts(m_app->window()), beforeLateReply);
        QVERIFY2(LoginDriver::alerts().size() <= 1, qPrintable(shownTexts(m_app->window())));
        // An exact count, taken after everything has ended: 0 would mean the customer saw nothing,
        // 2 that he was told twice, for instance in an alert and in the empty state.
        QCOMPARE(tellings(m_app->window(), message), failure == Failure::LateFailure || step.toldNothing ? 0 : 1);
        if (step.toldNothing) {
            // Without this, a step that sent nothing would pass as a failure kept silent.
            QVERIFY(sends(server, step) > 0);
            QVERIFY2(LoginDriver::alerts().isEmpty(), qPrintable(shownTexts(m_app->window())));
        }
        // A record that may have been made is not sent again unasked: the step sends nothing more (a change or a
        // deletion sent again changes nothing more), or the entry asks first, and "Cancelar" sends nothing.
        if (lost && step.unknownOutcome && step.method == "POST" && !step.learnsWhetherMade) {
            // Three rows come this far: approvals signing, exchange request and cheque-book send.
            // The others with a POST either learn whether the change was made or have no text of
            // their own for a lost reply.
            server.clearJournal();
            step.act(*m_app);
            QVERIFY(AppFixture::waitForRequestsDone());
            // The alert of the first failure may still be showing, so the last alert is taken and
            // known by its title as the question about repeating. Only that one is answered.
            const QList<AlertView *> shown = LoginDriver::alerts();
            if (!shown.isEmpty()
                && LoginDriver::alertTexts(shown.constLast()).value(0) == NVLocalized("RepeatWarning.Title"))
                QVERIFY(!RepeatDriver::answer(false).isEmpty());
            QVERIFY(settle());
            // With the question cancelled, or no question asked, the journal since the clearing
            // must hold no request of this step.
            QCOMPARE(sends(server, step), 0);
        }
        // Only after a 500 and only with the same screen still in front can the step be taken
        // again as it stands. Rows that do not qualify are walked by everyCallerHasARow instead.
        if (failure == Failure::ServerError && actedOn && MenuDriver::frontScreen(*m_app) == actedOn)
            takeAgainAnswered(step, scenario);
    }

    // The step taken again once nothing fails, on the screen it was taken on, which its 500 left in front, for
    // everyCallerHasARow: what it sends, and what follows its answer, if it sent its request again.
    void takeAgainAnswered(const Scenario &step, int scenario)
    {
        SandboxServer &server = m_app->server();
        // With the fault gone, the failure alert is closed and the app settles before the step is
        // repeated, so the repeat starts from a screen free of both.
        server.clearFaults();
        LoginDriver::dismissAlerts();
        if (!settle())
            return;
        // Cleared so that the count below speaks of this repeat alone. Whatever was in the journal
        // from the failed attempt is of no use here.
        server.clearJournal();
        step.act(*m_app);
        // Giving up here is no failure of the test. The row is simply not marked as taken, and
        // everyCallerHasARow opens it and takes its step from the start.
        if (!m_app->waitUntilQuiet() || !settle() || sends(server, step) == 0)
            return;
        noteJournal(server);
        walked().taken.insert(scenario);
    }

    // The bank drops the customer's idlest session when a sixth one opens (another device logs in): the app's next
    // call on a payment, a rename or the cheque book ends the session once, with the expiry alert alone.
    void aSixthLoginEndsTheSession_data()
    {
        QTest::addColumn<QString>("scenarioName");
        // These have to be written exactly as the names in scenarios(), since the test looks for
        // an equal name and fails when it finds none.
        for (const char *name : {"reference payment", "account rename", "cheque-book accounts"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void aSixthLoginEndsTheSession()
    {
        QFETCH(QString, scenarioName);
        const QList<Scenario> all = scenarios();
        // The result points into the list, so the list is kept in a variable for as long as the
        // row is used.
        const auto step = std::find_if(all.cbegin(), all.cend(),
                                       [&scenarioName](const Scenario &row) { return row.name == scenarioName; });
        QVERIFY(step != all.cend());
        QVERIFY(step->open(*m_app));
        SandboxSessions &sessions = m_app->sandbox().bank().sessions();
        const QString token = SandboxFixture::sessionToken();
        const SandboxSession *own = sessions.find(token);
        QVERIFY(own);
        // The group is copied while the session exists. Opening the others makes the bank drop
        // this session, and own must not be used after that.
        const QString group = own->accessGroupId;
        // The other logins come later than the app's last call.
        sessions.advanceClock(1);
        // Together with the app's own session this is one more than the customer may have: with a
        // limit of five, these five logins make six. The app's session was used least recently, so
        // it is the one dropped.
        for (int login = 0; login < SandboxLimits::maxSessionsPerCustomer; ++login)
            sessions.open(DemoCustomers::maria, group);
        // The bank no longer knows the session, while the app has not been told. It finds out from
        // the reply to the next step.
        QVERIFY(!sessions.find(token));

        step->act(*m_app);
        QVERIFY(AppFixture::waitFor([] { return ExpiryDriver::alert(); }));
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY2(LoginDriver::alerts().size() == 1, qPrintable(shownTexts(m_app->window())));
        QCOMPARE(LoginDriver::alerts().constFirst(), ExpiryDriver::alert());
    }

    // Every request the app sends on the way to a row's step and in it has a row, whatever ran before: each row's
    // screen is opened and its step taken with the stand-in as shipped, and the stand-in's journal is checked. A
    // call that tells no failure (the session's own, a picture, a mark) is named below, and has nothing to show.
    // A step theMessageIsToldOnce took again in this process is not walked again.
    void everyCallerHasARow()
    {
        const QList<Scenario> all = scenarios();
        for (int index = 0; index < all.size(); ++index) {
            // A step repeated after its 500 has already put its requests in the set, along with
            // those on the way to it, so walking it again would add nothing.
            if (walked().taken.contains(index))
                continue;
            const Scenario &step = all[index];
            // This one slot walks many rows, so the app is reset between them; a row must not
            // begin on the screen or in the session the last one left.
            m_app->reset();
            QVERIFY2(step.open(*m_app), qPrintable(step.name));
            step.act(*m_app);
            QVERIFY2(m_app->waitUntilQuiet(), qPrintable(step.name));
            // The journal is not cleared between opening and the step, so the requests of both are
            // noted together.
            noteJournal(m_app->server());
        }
        const QSet<QString> &sent = walked().sent;
        QStringList uncovered;
        for (const QString &request : std::as_const(sent)) {
            // Each entry is "METHOD path", as noteJournal wrote it, so part 0 is the method and
            // part 1 the path.
            const QStringList parts = request.split(u' ');
            const auto fits = [&parts](const QByteArray &method, const QString &path) {
                return method == parts.value(0).toUtf8() && fitsPath(path, parts.value(1));
            };
            // A request is covered if some row fails it or if it is listed in untold. A new call
            // in the app therefore needs either a row that shows how its failure is told or an
            // entry in that list.
            const bool covered = std::any_of(all.cbegin(), all.cend(),
                                             [&fits](const Scenario &step) { return fits(step.method, step.path); })
                || std::any_of(untold.cbegin(), untold.cend(),
                               [&fits](const auto &call) { return fits(call.first, call.second); });
            if (!covered)
                uncovered.append(request);
        }
        // A QSet has no fixed order, so the list is sorted to make the report read the same from
        // run to run.
        uncovered.sort();
        QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join(u"\n")));
    }
};

NORVIK_TEST_MAIN(TestFailuresAreShown)
} // namespace TestFailuresAreShownScope
#include "TestFailuresAreShown.moc"
