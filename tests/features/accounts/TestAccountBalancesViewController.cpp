/*
 * Logs in, opens the balances screen from the side menu and checks what it shows for a normal
 * reply, an empty one and a failed one. Each test gets the screen from openBalances and reads it
 * back through rows and emptyShown, which turn the table into values that can be compared. A reply
 * that is to differ from the demo data has to be set on the server before openBalances, since
 * opening the screen is what asks for the balances.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/cells/BalanceCell.h"
#include "features/accounts/screens/AccountBalancesViewController.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxResponse.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestAccountBalancesViewControllerScope {

// The GET whose reply the empty and the failed tests replace.
const QString balancesPath = QStringLiteral("accounts/balances");

// A caption and its amount as the money text writes it without a currency.
QString row(const QString &caption, const QString &amount)
{
    // row("Saldo autorizado (MZN)", "0,00") gives "Saldo autorizado (MZN)=0,00". The form has to
    // stay the one rows() builds from a cell, or no comparison would match.
    return caption + u'=' + amount;
}

// The balances: the shown account's three amounts, another account from the picker, and the empty and failed
// replies, from the side menu against the stand-in bank.
class TestAccountBalancesViewController : public AppTestCase
{
    Q_OBJECT

    AccountBalancesViewController *openBalances()
    {
        // The loader has to be gone before the menu is used. When the login or the wait fails the
        // answer is null, so a caller checks the screen before using it.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        // The menu path goes from the outer entry to the one inside it.
        return AccountsDriver::openScreen<AccountBalancesViewController>(
            *m_app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_BALANCE")});
    }

    // Reads the cells of section 0 from top to bottom. A row without a BalanceCell adds a null
    // string instead of being skipped, so the count stays that of the table and a mismatch shows
    // at its own position.
    static QStringList rows(AccountBalancesViewController *screen)
    {
        QStringList shown;
        TableView *table = screen->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto *cell = qobject_cast<BalanceCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            shown.append(cell ? cell->balanceTypeLabel()->text() + u'=' + cell->balanceLabel()->text() : QString());
        }
        return shown;
    }

    // True only when the table reports its empty state and the empty view is really visible, so
    // that neither sign alone passes for an empty screen.
    static bool emptyShown(AccountBalancesViewController *screen)
    {
        return screen->tableView()->isEmptyDataSetVisible() && screen->emptyView()->isVisible();
    }

private Q_SLOTS:
    // The first account comes up without a choice. After A1003 is picked, the band's number, the
    // amounts and the currency in the captions must all change together, from MZN to USD.
    void showsTheFirstAccountAndAnotherChosen()
    {
        AccountBalancesViewController *screen = openBalances();
        QVERIFY(screen);
        QCOMPARE(screen->title(), QStringLiteral("Saldos"));
        QCOMPARE(screen->balance()->accountId, QStringLiteral("A1001"));
        QCOMPARE(rows(screen),
                 (QStringList{row("Saldo contabilístico (MZN)", "125.430,50"),
                              row("Saldo disponível (MZN)", "120.430,50"), row("Saldo autorizado (MZN)", "0,00")}));
        QCOMPARE(screen->topView()->height(), AccountBalancesViewController::topViewHeight);
        QCOMPARE(screen->tableView()->separatorStyle(), TableView::SeparatorStyle::SingleLine);
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00012345678901"));
        // The three rows share the table's height.
        QCOMPARE(screen->tableView()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(),
                 screen->tableView()->height() / 3);
        saveScreenshot(m_app->window(), QStringLiteral("account-balances"));

        // Login and the opening of the screen have already made requests. With the journal cleared
        // here, the count of 0 below speaks of the picker alone.
        m_app->server().clearJournal();
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        // The picker shows the balances reply's accounts and asks nothing.
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 0);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        QCOMPARE(screen->balance()->accountId, QStringLiteral("A1003"));
        QCOMPARE(screen->topView()->numberLabel()->text(), QStringLiteral("00012345678903"));
        QCOMPARE(rows(screen),
                 (QStringList{row("Saldo contabilístico (USD)", "2.310,75"), row("Saldo disponível (USD)", "2.310,75"),
                              row("Saldo autorizado (USD)", "0,00")}));
        saveScreenshot(m_app->window(), QStringLiteral("account-balances-usd"));
    }

    // The reply is a success with an empty list, not an error: the screen gives its own sentence
    // and offers no retry, unlike the failed reply below.
    void anEmptyReplySaysSo()
    {
        const SandboxResponse reply =
            SandboxResponse::envelope(QStringLiteral("ok"), QString(), QJsonObject{{"balanceViews", QJsonArray()}});
        // The fault takes status, type and body from the envelope, so the screen gets a well
        // formed reply with no balances in it.
        m_app->server().setFault("GET", balancesPath,
                                 {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        AccountBalancesViewController *screen = openBalances();
        QVERIFY(screen);
        // The screen is there before its reply is, so the empty state is waited for and the checks
        // after it read a settled screen.
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Não existem saldos para apresentar"));
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        QCOMPARE(screen->tableView()->separatorStyle(), TableView::SeparatorStyle::None);
        // With no account to show, the band gives up its height; the failed reply does the same.
        QCOMPARE(screen->topView()->height(), 0);
        saveScreenshot(m_app->window(), QStringLiteral("account-balances-empty"));
    }

    // A failed reply shows the bank's own message with a retry button, and the retry brings back
    // the rows, the band's height and the first account.
    void aFailedReplySaysWhyAndRetries()
    {
        m_app->server().setFault(
            "GET", balancesPath,
            {.status = 500,
             .contentType = "application/json",
             .body = R"({"code":"server_error","errorLevel":"ERROR","message":"Saldos indisponíveis"})"});
        AccountBalancesViewController *screen = openBalances();
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Saldos indisponíveis"));
        QVERIFY(screen->emptyView()->emptyButton()->isVisible());
        QCOMPARE(screen->topView()->height(), 0);

        // An empty fault takes the place of the 500 for the same request, so the click below gets
        // the demo balances.
        m_app->server().setFault("GET", balancesPath, {});
        QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
        // The three rows show that the new reply has arrived. The loader is waited for as well,
        // before the empty state and the band are checked.
        QVERIFY(AppFixture::waitFor([screen] { return screen->tableView()->numberOfRowsInSection(0) == 3; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!emptyShown(screen));
        QCOMPARE(screen->topView()->height(), AccountBalancesViewController::topViewHeight);
        QCOMPARE(screen->balance()->accountId, QStringLiteral("A1001"));
    }
};

// The test class is declared in a .cpp, so its moc output is included at the end, after the class
// is complete.
NORVIK_TEST_MAIN(TestAccountBalancesViewController)
} // namespace TestAccountBalancesViewControllerScope
#include "TestAccountBalancesViewController.moc"
