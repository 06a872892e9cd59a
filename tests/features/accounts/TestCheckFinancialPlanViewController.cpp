/*
 * Drives the financing plan screen against the sandbox server and checks its header, its rows and
 * its empty view. A test logs in first, then replaces server replies with setFault where it needs
 * its own data, and then opens the screen; replies set after the opening would come too late for
 * the first load. The free functions build those JSON replies, and the static helpers read the
 * texts off the cells. Request counts come from the server's record, which one test clears midway
 * to count afresh.
 */
#include "app/base/NVEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/dashboard/FinancialPlanWrapper.h"
#include "features/accounts/cells/FinancialPlanCell.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/CheckFinancialPlanViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>

namespace TestCheckFinancialPlanViewControllerScope {

// Used both as the route for setFault and as the key for counting requests, so one spelling serves
// the two.
const QString planPath = QStringLiteral("financial/plan");
const QString accountsPath = QStringLiteral("accounts");
// The text expected in the empty view once the plan of the unknown account A9999 has been refused.
const QString notFound = QStringLiteral("O elemento pedido não existe.");
const QStringList planKeys{QStringLiteral("MENU_FINANCING"), QStringLiteral("MENU_FINANCING_PLAN")};

SandboxFault okReply(const QByteArray &data)
{
    // The data is spliced in as it stands, so it must already be valid JSON: passing {} gives
    // {"code":"ok","data":{}}.
    return {.status = 200, .contentType = "application/json", .body = "{\"code\":\"ok\",\"data\":" + data + "}"};
}

// A liabilities list: A1004 as the stand-in knows it, in the currency given, then an account it does not know.
SandboxFault liabilities(const QByteArray &currency)
{
    // The currency argument goes to A1004 alone; A9999 stays in MZN. Both use the type CRR, which
    // the type list in the same reply declares. A1004 comes first, so it is the account the screen
    // starts with, and A9999 is there to be chosen from the picker.
    return okReply("{\"bankAccountTypeView\":[{\"id\":\"CRR\",\"description\":\"Crédito\"}],\"bankAccountView\":["
                   "{\"id\":\"A1004\",\"accountNumber\":\"00012345678904\",\"accountType\":\"CRR\",\"currency\":\""
                   + currency
                   + "\",\"description\":\"Crédito Habitação\",\"balance\":\"-1250000.00\"},"
                     "{\"id\":\"A9999\",\"accountNumber\":\"00099999999999\",\"accountType\":\"CRR\",\"currency\":"
                     "\"MZN\",\"description\":\"Crédito Automóvel\",\"balance\":\"-5000.00\"}]}");
}

// The financing plan, opened from the side menu against the stand-in bank: the first credit account's
// repayments, another account from the picker, and every failure with its retry.
class TestCheckFinancialPlanViewController : public AppTestCase
{
    Q_OBJECT

    bool logIn(const QString &user, const QString &password)
    {
        return MenuDriver::logInWithMenu(*m_app, user, password) && LoginDriver::waitForNoLoader();
    }

    // Gives nullptr when the screen is not reached and also when the loader stays. With a screen
    // in hand, loading is over, so callers read rows and plans without another wait.
    CheckFinancialPlanViewController *openPlan()
    {
        auto *screen = AccountsDriver::openScreen<CheckFinancialPlanViewController>(*m_app, planKeys);
        return screen && LoginDriver::waitForNoLoader() ? screen : nullptr;
    }

    // Scrolls to the row, lets queued events run and then asks for the cell, so rows far down such
    // as row 11 can be read as well. The cast gives null when the row has no FinancialPlanCell.
    static FinancialPlanCell *rowCell(CheckFinancialPlanViewController *screen, int row)
    {
        const IndexPath path = IndexPath::forRow(row, 0);
        screen->tableView()->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
        QCoreApplication::processEvents();
        return qobject_cast<FinancialPlanCell *>(screen->tableView()->cellForRowAtIndexPath(path));
    }

    // The order is net instalment, capital, interest, capital still owed. The expected lists in
    // the tests follow it.
    static QStringList amounts(FinancialPlanCell *cell)
    {
        return {cell->liquidRentLabel()->text(), cell->capitalValueLbl()->text(), cell->interestValueLbl()->text(),
                cell->capitalDebtLbl()->text()};
    }

    // One entry per currency label, so a comparison with four codes also checks that there are
    // four labels.
    static QStringList currencies(FinancialPlanCell *cell)
    {
        QStringList shown;
        for (QLabel *label : cell->currencyLbls())
            shown << label->text();
        return shown;
    }

    static bool emptyStateShown(CheckFinancialPlanViewController *screen) { return screen->emptyView()->isVisible(); }

private Q_SLOTS:
    void listsTheRepaymentsOfTheFirstCreditAccount()
    {
        QVERIFY(logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        CheckFinancialPlanViewController *screen = openPlan();
        QVERIFY(screen);
        // The test chose no account: the screen has to settle on the first one by itself.
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1004"));
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00012345678904"));
        QCOMPARE(screen->topView()->height(), CheckFinancialPlanViewController::topViewHeight);
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 12);
        // Number and record type are joined into one text per plan, so a single comparison covers
        // the count, the order and the type. "10R" has to follow "9R", which a sort by text would
        // not give.
        QStringList numbers;
        for (const auto &plan : screen->plans())
            numbers << plan->numbAmortization + plan->recordType;
        QCOMPARE(numbers, (QStringList{"1R", "2R", "3R", "4R", "5R", "6R", "7R", "8R", "9R", "10R", "11R", "12R"}));
        // The credit's detail tells the same story: the next instalment on 05-06-24, twelve left, the whole capital
        // owed; instalment and debt read as money owed.
        FinancialPlanCell *first = rowCell(screen, 0);
        QCOMPARE(first->numbAmortizationLbl()->text(), QStringLiteral("1"));
        QCOMPARE(first->expirationInterestLbl()->text(), QStringLiteral("05-06-24"));
        QCOMPARE(first->situationLbl()->text(), QStringLiteral("Situação: PENDENTE"));
        // The figures fit together: 98.560,99 of capital plus 12.500,00 of interest is the
        // instalment of 111.060,99, and the remaining debt of 1.151.439,01 plus that capital is
        // 1.250.000,00. Dots group the thousands and a comma marks the decimals.
        QCOMPARE(amounts(first), (QStringList{"- 111.060,99", "- 98.560,99", "- 12.500,00", "- 1.151.439,01"}));
        QCOMPARE(first->middleImageName(), QStringLiteral("icon_middle_debit"));
        QCOMPARE(first->rightImageName(), QStringLiteral("icon_right_debit"));
        QCOMPARE(currencies(first), (QStringList{"MZN", "MZN", "MZN", "MZN"}));
        QVERIFY(!emptyStateShown(screen));
        saveScreenshot(m_app->window(), QStringLiteral("financing-plan"));
        // Row 11 is the twelfth instalment, eleven months after the first: 05-06-24 becomes
        // 05-05-25.
        QCOMPARE(rowCell(screen, 11)->expirationInterestLbl()->text(), QStringLiteral("05-05-25"));
    }

    void rowsShowTheAccountsCurrencyAndTheirOwnSigns()
    {
        QVERIFY(logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Set after the login and before the screen opens, so the screen loads its accounts from
        // this reply.
        m_app->server().setFault("GET", accountsPath, liabilities("USD"));
        // Three entries are sent and two rows are expected: the one with record type "J" is left
        // out, although its number is the same as that of the first. Row 1 is therefore the third
        // entry.
        m_app->server().setFault(
            "GET", planPath,
            okReply(
                "{\"financialPlan\":["
                "{\"numbAmortization\":\"1\",\"recordType\":\"R\",\"situation\":\"PENDENTE\",\"liquidRent\":\"0.00\","
                "\"capitalValue\":\"250.5\",\"interestValue\":\"-12.30\",\"capitalDebt\":\"1000\"},"
                "{\"numbAmortization\":\"1\",\"recordType\":\"J\",\"liquidRent\":\"9\"},"
                "{\"numbAmortization\":\"2\",\"recordType\":\"R\",\"liquidRent\":\"-3.5\",\"capitalValue\":\"abc\","
                "\"interestValue\":\"0\",\"capitalDebt\":\"\"}]}"));
        CheckFinancialPlanViewController *screen = openPlan();
        QVERIFY(screen);
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 2);

        FinancialPlanCell *zero = rowCell(screen, 0);
        // Each amount takes its sign from its own value: 0.00 has none, 250.5 becomes "+ 250,50",
        // -12.30 becomes "- 12,30" and 1000 becomes "+ 1.000,00".
        QCOMPARE(amounts(zero), (QStringList{"0,00", "+ 250,50", "- 12,30", "+ 1.000,00"}));
        // The plan entries carry no currency, so USD can come just from the account.
        QCOMPARE(currencies(zero), (QStringList{"USD", "USD", "USD", "USD"}));
        // A zero instalment has its own middle icon but shares the right one with credits.
        QCOMPARE(zero->middleImageName(), QStringLiteral("icon_middle_zero"));
        QCOMPARE(zero->rightImageName(), QStringLiteral("icon_right_credit"));
        // No due date came: "-".
        QCOMPARE(zero->expirationInterestLbl()->text(), QStringLiteral("-"));

        FinancialPlanCell *debit = rowCell(screen, 1);
        // A value that is not a number ("abc") and an empty one both read "-", while a true "0"
        // reads "0,00". The missing amounts must not pass for zero.
        QCOMPARE(amounts(debit), (QStringList{"- 3,50", "-", "0,00", "-"}));
        QCOMPARE(debit->middleImageName(), QStringLiteral("icon_middle_debit"));
        QCOMPARE(debit->rightImageName(), QStringLiteral("icon_right_debit"));
    }

    // The icons follow the net instalment: money in, money out, or grey for one that moves nothing.
    void theIconsFollowTheNetInstalment_data()
    {
        QTest::addColumn<QByteArray>("liquidRent");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("right");
        QTest::newRow("zero") << QByteArray("0.00") << "0,00"
                              << "icon_middle_zero"
                              << "icon_right_credit";
        // Rounding comes before the sign: -0.004 is 0,00 at two decimals, so it gets no minus and
        // no debit icon.
        QTest::newRow("rounds to zero") << QByteArray("-0.004") << "0,00"
                                        << "icon_middle_zero"
                                        << "icon_right_credit";
        QTest::newRow("positive") << QByteArray("9.5") << "+ 9,50"
                                  << "icon_middle_credit"
                                  << "icon_right_credit";
        // The smallest debt that survives rounding to two decimals already switches both icons.
        QTest::newRow("negative") << QByteArray("-0.01") << "- 0,01"
                                  << "icon_middle_debit"
                                  << "icon_right_debit";
        // The text says "-", but the icons are those of zero.
        QTest::newRow("not a number") << QByteArray("abc") << "-"
                                      << "icon_middle_zero"
                                      << "icon_right_credit";
    }
    void theIconsFollowTheNetInstalment()
    {
        QFETCH(QByteArray, liquidRent);
        QFETCH(QString, shown);
        QFETCH(QString, middle);
        QFETCH(QString, right);
        QVERIFY(logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        // The other three amounts stay at 0 in each data row, so a change of icon can come just
        // from liquidRent.
        m_app->server().setFault(
            "GET", planPath,
            okReply("{\"financialPlan\":[{\"numbAmortization\":\"1\",\"recordType\":\"R\",\"situation\":\"PAGO\","
                    "\"liquidRent\":\""
                    + liquidRent + "\",\"capitalValue\":\"0\",\"interestValue\":\"0\",\"capitalDebt\":\"0\"}]}"));
        CheckFinancialPlanViewController *screen = openPlan();
        QVERIFY(screen);
        FinancialPlanCell *cell = rowCell(screen, 0);
        QVERIFY(cell);
        QCOMPARE(cell->liquidRentLabel()->text(), shown);
        QCOMPARE(cell->middleImageName(), middle);
        QCOMPARE(cell->rightImageName(), right);
        // Wrapped in a QByteArray to compare the characters; two plain C strings would be compared
        // by address.
        if (QByteArray(QTest::currentDataTag()) == "zero")
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("financing-plan-zero")));
    }

    void anEmptyPlanOfTheSecondGroup()
    {
        QVERIFY(logIn(DemoCustomers::joao, DemoCustomers::joaoPassword));
        // The switch has to come before the screen opens, as the account checked below, A2103,
        // belongs to the second group.
        QVERIFY(AccountsDriver::switchGroup(*m_app, 1));
        CheckFinancialPlanViewController *screen = openPlan();
        QVERIFY(screen);
        QCOMPARE(screen->account()->accountId, QStringLiteral("A2103"));
        QVERIFY(screen->plans().isEmpty());
        QVERIFY(AppFixture::waitFor([&] { return emptyStateShown(screen); }));
        // An empty plan is a successful reply, so there is nothing to retry. The header stays,
        // because an account is still selected.
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Não existem prestações a apresentar"));
        QVERIFY(screen->topView()->isVisible());
        saveScreenshot(m_app->window(), QStringLiteral("financing-plan-empty"));
    }

    // Covers three things in turn: the failure of a chosen account, the retry that returns to the
    // first account, and a slow reply for an account that is no longer the chosen one.
    void aFailedPlanRetriesTheFirstAndLateRepliesChangeNothing()
    {
        QVERIFY(logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Only the account list is replaced, to make A9999 available in the picker. The plans
        // still come from the sandbox itself: twelve for A1004, an error for A9999.
        m_app->server().setFault("GET", accountsPath, liabilities("MZN"));
        CheckFinancialPlanViewController *screen = openPlan();
        QVERIFY(screen);
        QCOMPARE(screen->plans().size(), 12);

        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A9999")));
        QVERIFY(AppFixture::waitFor([&] { return emptyStateShown(screen); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The header moves to the chosen account even though its plan fails, and the rows of the
        // former account are gone.
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00099999999999"));
        QVERIFY(screen->plans().isEmpty());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), notFound);
        QVERIFY(screen->emptyView()->emptyButton()->isVisible());
        saveScreenshot(m_app->window(), QStringLiteral("financing-plan-failed"));

        // The retry loads the first account's plan, the header following.
        QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
        // Twelve plans mean that the retry asked for A1004 and did not repeat the request for
        // A9999.
        QVERIFY(AppFixture::waitFor([&] { return screen->plans().size() == 12; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00012345678904"));
        QVERIFY(!emptyStateShown(screen));

        // A1004's reply held back while the unknown account is chosen.
        m_app->server().setFault("GET", planPath, {.delayMs = 1500});
        // Starts the count afresh: one request for A1004 and then one for A9999 make the two
        // expected at the end.
        m_app->server().clearJournal();
        picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1004")));
        // Checked while the reply is still held back, so the old rows have to go when the account
        // is chosen and not when its plan arrives.
        QVERIFY(screen->plans().isEmpty());
        // The request must have reached the server before the delay is lifted. Otherwise it could
        // be answered at once and there would be no late reply to test.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(planPath) == 1; }));
        // Takes the delay off for the next request, so that the answer for A9999 can overtake the
        // one held for A1004.
        m_app->server().setFault("GET", planPath, {});
        picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A9999")));
        // Waits for both replies, the held one included. Without this the checks below could pass
        // before the late reply had any chance to overwrite the screen.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(planPath), 2);
        // The last choice wins: header, rows and message still belong to A9999 although A1004's
        // plan was answered as well.
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00099999999999"));
        QVERIFY(screen->plans().isEmpty());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), notFound);
        QVERIFY(LoginDriver::waitForNoLoader());
    }

    void noCreditAccountsSaySoWithoutARetry()
    {
        QVERIFY(logIn(DemoCustomers::joao, DemoCustomers::joaoPassword));
        // The screen is created by its identifier and pushed directly instead of going through the
        // menu. The group is not switched here, so the one in use after login applies, and it has
        // no credit account.
        auto *screen = qobject_cast<CheckFinancialPlanViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::checkFinancialPlanViewController));
        QVERIFY(screen);
        MenuDriver::frontStack(*m_app)->pushViewController(screen, false);
        QVERIFY(AppFixture::waitFor([&] { return emptyStateShown(screen); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Não tem contas a apresentar"));
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        // With no account there is nothing to put in the header, unlike the empty plan above,
        // where it stays.
        QVERIFY(!screen->topView()->isVisible());
        // Without an account no plan may be asked for; counted after the loader has gone.
        QCOMPARE(m_app->requestsTo(planPath), 0);
        saveScreenshot(m_app->window(), QStringLiteral("financing-plan-no-accounts"));
    }
};

NORVIK_TEST_MAIN(TestCheckFinancialPlanViewController)
} // namespace TestCheckFinancialPlanViewControllerScope
#include "TestCheckFinancialPlanViewController.moc"
