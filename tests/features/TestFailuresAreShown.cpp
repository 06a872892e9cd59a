#include "app/base/NVEmptyView.h"
#include "app/shell/AppStartup.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/AccountBalancesViewController.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/BankCheckViewController.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/ApprovalsDriver.h"
#include "support/BeneficiaryDriver.h"
#include "support/BrandLook.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/ZELUIButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace TestFailuresAreShownScope {

const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");
const QByteArray serverMessage = "Serviço indisponível.";

// One failure the customer must see: the screen reached with the stand-in as shipped, then the request that
// fails and the step that sends it. A step unsafe to repeat says its outcome is unknown when the connection
// drops once the request is sent.
struct Scenario
{
    QString name;
    QByteArray method;
    QString path;
    std::function<bool(AppFixture &)> open;
    std::function<void(AppFixture &)> act;
    bool unsafeToRepeat = false;
};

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
         [](AppFixture &app) { pressNext(front<OperationAprovalViewController>(app)); }, true},
        {QStringLiteral("approvals deletion"), "DELETE", QStringLiteral("operations"),
         [](AppFixture &app) {
             OperationAprovalViewController *screen = open(app);
             return screen && tapOperation(screen, a2002, QStringLiteral("O2005"));
         },
         [](AppFixture &app) {
             pressPrevious(front<OperationAprovalViewController>(app));
             pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES"));
         },
         true},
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
         true},
        {QStringLiteral("opening a conversation"), "GET", QStringLiteral("conversations/{id}/messages"),
         [](AppFixture &app) {
             return MessagesDriver::logInAndOpen(app, LoginDriver::maria, LoginDriver::mariaPassword) && settle();
         },
         [](AppFixture &app) {
             TableView *table = front<MessagesListViewController>(app)->tableView();
             const QRect row = table->rectForRowAtIndexPath(IndexPath(0, 0));
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center() - table->contentOffset());
         }},
        {QStringLiteral("movement detail"), "GET", QStringLiteral("accounts/{accountId}/movements/{movementId}/generic"),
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
         [](AppFixture &app) { front<BeneficiaryManagementViewController>(app)->listBeneficiaries(); }},
        {QStringLiteral("scheduled transfers reload"), "GET", QStringLiteral("transfers"),
         [](AppFixture &app) {
             return BeneficiaryDriver::openScheduling(app, LoginDriver::maria, LoginDriver::mariaPassword)
                 && settle();
         },
         [](AppFixture &app) { front<SchedulingViewController>(app)->populateSchedulings(); }},
        {QStringLiteral("balances"), "GET", QStringLiteral("accounts/balances"), logInMaria,
         [](AppFixture &app) {
             AccountsDriver::openScreen<AccountBalancesViewController>(
                 app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_BALANCE")});
         }},
    };
}

// The texts of the alerts and of the empty states the customer sees on the window.
QStringList visibleFailureTexts(Window *window)
{
    QStringList texts;
    for (AlertView *alert : LoginDriver::alerts())
        texts.append(LoginDriver::alertTexts(alert));
    for (NVEmptyView *empty : window->findChildren<NVEmptyView *>()) {
        if (empty->isVisible())
            texts.append(empty->emptyLabel()->text());
    }
    return texts;
}

// A failed request of a screen always shows its message: in the empty state when that is what the customer sees,
// else in the failure alert; rows already on screen stay.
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
    void init() { m_app->reset(); }
    void cleanupTestCase() { m_app.reset(); }

    void theMessageIsVisible_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("dropped");
        const QList<Scenario> all = scenarios();
        for (int index = 0; index < all.size(); ++index) {
            QTest::addRow("%s, a 500", qPrintable(all[index].name)) << index << false;
            QTest::addRow("%s, a dropped connection", qPrintable(all[index].name)) << index << true;
        }
    }
    void theMessageIsVisible()
    {
        QFETCH(int, scenario);
        QFETCH(bool, dropped);
        const Scenario step = scenarios().at(scenario);
        QVERIFY(step.open(*m_app));
        QVERIFY(LoginDriver::alerts().isEmpty());

        m_app->server().setFault(step.method, step.path,
                                 dropped ? SandboxFault{.dropConnection = true}
                                         : MessagesDriver::serverError(serverMessage));
        step.act(*m_app);
        // A request unsafe to repeat that lost its connection once sent may have been executed: it says so.
        const QString message = !dropped ? QString::fromUtf8(serverMessage)
            : step.unsafeToRepeat        ? NVLocalized("Error.OutcomeUnknown.Msg")
                                         : NVLocalized("Error.NoConnection.Msg");
        QVERIFY2(
            AppFixture::waitFor([this, &message] { return visibleFailureTexts(m_app->window()).contains(message); }),
            qPrintable(visibleFailureTexts(m_app->window()).join(u" | ")));
        QVERIFY(settle());
        QTest::qWait(50);
        // One alert, not one from the screen and another from the screen base.
        QVERIFY(LoginDriver::alerts().size() <= 1);
    }
};

NORVIK_TEST_MAIN(TestFailuresAreShown)
} // namespace TestFailuresAreShownScope
#include "TestFailuresAreShown.moc"
