/*
 * Tests the account picker that opens a transfer. One test builds the picker by hand and feeds it
 * made-up accounts, to check its filters alone; the others log in a demo customer and work on the
 * running app against the sandbox server. Failures and special replies are faults set on that
 * server, and each has to be set before the step that sends the request. Requests and pushes
 * finish later than the tap that caused them, so the tests wait for a state before they compare.
 */
#include "app/base/NVEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/ViewController.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/RecordingViewController.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using Accounts = QList<std::shared_ptr<BankAccountWrapper>>;

namespace TestOperationAccPickerScope {

std::shared_ptr<BankAccountWrapper> account(const QString &number, const QString &type, const QString &currency)
{
    auto made = std::make_shared<BankAccountWrapper>();
    made->accountNumber = number;
    made->accountType = type;
    made->currency = currency;
    return made;
}

// A mixed list: types, currencies, a nature-19 number, a "01" one and a short one.
Accounts mixedAccounts()
{
    // The order counts, as the expected lists compare it too. The numbers ending in 619001 and
    // 601001 differ in one pair of digits, 19 against 01, so the rows below show that the nature
    // filter drops the one and keeps the other.
    return {account("00012345678901", "DO", "MZN"), account("00012345678902", "DP", "MZN"),
            account("00012345678903", "DO", "USD"), account("00012345619001", "DO", "MZN"),
            account("00012345601001", "DO", "MZN"), account("12345", "DO", "MZN")};
}

// The side menu as the stand-in sends it, with one more transfer leaf of the given identifier.
void serveMenuWithLeaf(AppFixture &app, int identifier)
{
    const QJsonObject leaf{{"id", QString::number(identifier)},
                           {"label", "menu_transfers_samebank"},
                           {"name", "MENU_TEST_LEAF"},
                           {"link", ""},
                           {"terminal", true}};
    const QJsonObject group{{"id", "20"}, {"label", "menu_transfers"}, {"name", "MENU_TRANSFERS"},
                            {"link", ""}, {"terminal", false},         {"children", QJsonArray{leaf}}};
    const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(), QJsonArray{group});
    // A fault need not be a failure: this one carries the status, type and body of a good reply,
    // so GET menu is answered with the single group above. Set it before the menu is fetched; the
    // test below does so before it logs in.
    app.server().setFault("GET", QStringLiteral("menu"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

// The first screen of a transfer: the account cards, their filters, the choice and the reloads.
class TestOperationAccPicker : public AppTestCase
{
    Q_OBJECT

    OperationAccPickerViewController *openAsMaria(const QString &leaf = TransferDriver::intraBank)
    {
        return TransferDriver::openPicker(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, leaf);
    }

private Q_SLOTS:
    void filtersNarrowTheList_data()
    {
        QTest::addColumn<bool>("onlyDO");
        QTest::addColumn<bool>("nature19");
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("defaults") << false << false << QStringList()
                                  << QStringList{"00012345678901", "00012345678902", "00012345678903",
                                                 "00012345619001", "00012345601001", "12345"};
        QTest::newRow("DO only") << true << false << QStringList()
                                 << QStringList{"00012345678901", "00012345678903", "00012345619001", "00012345601001",
                                                "12345"};
        QTest::newRow("MZN only") << false << false << QStringList{"MZN"}
                                  << QStringList{"00012345678901", "00012345678902", "00012345619001", "00012345601001",
                                                 "12345"};
        QTest::newRow("nature 19 and short numbers dropped")
            << false << true << QStringList()
            << QStringList{"00012345678901", "00012345678902", "00012345678903", "00012345601001"};
        // The accounts include both currencies, yet naming the two is expected to leave no card:
        // they do not act as alternatives. An empty list, as in the rows above, filters nothing.
        QTest::newRow("two currencies leave none") << false << false << QStringList{"MZN", "USD"} << QStringList();
        // All three filters together: 902 falls as DP, 903 as USD, 619001 by its 19 and 12345 as
        // too short, which leaves two MZN accounts of type DO.
        QTest::newRow("as the payments open it")
            << true << true << QStringList{"MZN"} << QStringList{"00012345678901", "00012345601001"};
    }
    void filtersNarrowTheList()
    {
        QFETCH(bool, onlyDO);
        QFETCH(bool, nature19);
        QFETCH(QStringList, currencies);
        QFETCH(QStringList, kept);

        // No login, menu or reply is involved: the picker gets its filters first and then the
        // accounts, and the cards are read straight after, without a wait.
        OperationAccPickerViewController picker(AppFixture::calls());
        picker.setShowOnlyDOAccounts(onlyDO);
        picker.setExcludeAccountsNature19(nature19);
        picker.setAllowedCurrency(currencies);
        picker.setAccountArray(mixedAccounts());
        QCOMPARE(TransferDriver::cardNumbers(&picker), kept);
    }

    // Money leaves only a current account: the term deposit "Conta Poupança" (…902) is no card, as the bank refuses
    // it as a transfer's source.
    void mariaSeesHerCurrentAccountsInTheReplysOrder()
    {
        OperationAccPickerViewController *picker = openAsMaria();
        QVERIFY(picker);
        QCOMPARE(TransferDriver::cardNumbers(picker),
                 (QStringList{"00012345678901", "00012345678903", "00012345678905", "00012345619001"}));
        CollectionView *list = picker->collectionView();
        QCOMPARE(list->numberOfItemsInSection(0), 4);
        auto *card = qobject_cast<OperationAccPickerCell *>(list->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        QVERIFY(card);
        QCOMPARE(card->height(), OperationAccPickerViewController::cardHeight);
        QCOMPARE(card->imageView()->tintColor(), BrandPalette::lightBackground());
        // The sandbox keeps the last accounts request, which shows what the bank was asked for,
        // apart from what the picker then leaves out.
        QCOMPARE(m_app->sandbox().last(QStringLiteral("accounts")).query.value(QStringLiteral("filter")),
                 QStringLiteral("assets"));
    }

    void interBankLeafOpensTheFormWithTheCardsAccount()
    {
        OperationAccPickerViewController *picker = openAsMaria(TransferDriver::interBank);
        QVERIFY(picker);
        // Held from the start, because the form is pushed onto this same stack; the QPointer turns
        // null if the controller is destroyed.
        const QPointer<NavigationController> stack = picker->navigationController();
        QVERIFY(TransferDriver::tapCard(picker, 1));
        // A second tap while the first push is pending pushes nothing more.
        QVERIFY(TransferDriver::tapCard(picker, 1));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        QCOMPARE(form->model().source()->accountNumber, QStringLiteral("00012345678903"));
        QCOMPARE(form->model().type(), 2u);
        QCOMPARE(form->model().record()->sourceAcc, form->model().source());
        QCOMPARE(stack->viewControllers().size(), 2);
        // A second push could still be on its way when the form appears. Counting again once the
        // app is quiet proves that the stack stays at two, the picker and the form.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    void menuItem72OpensThePaymentFormWithoutAnAccount()
    {
        QStringList log;
        QPointer<ViewController> payment;
        // The factory puts a recording screen in place of the real payment form, so the test can
        // tell which screen opens without needing its contents.
        StoryboardNorvik::registerScreen(ScreenId::paymentsViewController, [&] {
            payment = new RecordingViewController(QStringLiteral("payment"), &log);
            return payment.data();
        });
        serveMenuWithLeaf(*m_app, 72);
        OperationAccPickerViewController *picker = openAsMaria(QStringLiteral("MENU_TEST_LEAF"));
        QVERIFY(picker);
        QVERIFY(TransferDriver::tapCard(picker, 0));
        QVERIFY(AppFixture::waitFor([&] { return payment && MenuDriver::frontScreen(*m_app) == payment; }));
        // An empty factory takes the lambda's place, because the log and payment it refers to end
        // with this test.
        StoryboardNorvik::registerScreen(ScreenId::paymentsViewController, {});
    }

    // The form covers the picker when the notification is posted, so the reload cannot come from
    // the picker appearing again.
    void notificationWhileCoveredReloads()
    {
        OperationAccPickerViewController *picker = openAsMaria();
        QVERIFY(picker);
        QVERIFY(TransferDriver::tapCard(picker, 0));
        QVERIFY(TransferDriver::waitForForm(*m_app));
        // Empties the journal, so that the picker's first load is not counted as the reload.
        m_app->server().clearJournal();
        NotificationCenter::defaultCenter()->post(
            QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification));
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(picker->accountArray().size(), 4);
    }

    void failedLoadAfterASuccessKeepsTheCards()
    {
        OperationAccPickerViewController *picker = openAsMaria();
        QVERIFY(picker);
        // Set after the picker has loaded its four accounts, so the failure hits the second load
        // alone.
        m_app->server().setFault("GET", QStringLiteral("accounts"), {.status = 500});
        m_app->server().clearJournal();
        picker->updateAccounts();
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(picker->accountArray().size(), 4);
        // The stored accounts and the drawn list both keep four: a failed reload neither clears
        // them nor brings up the empty state.
        QCOMPARE(picker->collectionView()->numberOfItemsInSection(0), 4);
        QVERIFY(!picker->collectionView()->isEmptyDataSetVisible());
    }

    void nothingLeftAfterTheFiltersShowsTheEmptyStateWithoutRetry()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        // The picker is built here and not by the menu, because the currency filter has to be set
        // before the screen is shown.
        auto *picker = qobject_cast<OperationAccPickerViewController *>(StoryboardNorvik::instantiateViewController(
            ScreenId::operationsAccPickerViewController, StoryboardName::operations));
        picker->setAllowedCurrency({"GBP"});
        MenuDriver::frontStack(*m_app)->pushViewController(picker, false);
        QVERIFY(AppFixture::waitFor(
            [&] { return picker->collectionView() && picker->collectionView()->isEmptyDataSetVisible(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // isVisibleTo asks about the button's state within the empty view, whatever the widgets
        // above it are doing. No retry is offered, since the load itself worked and left nothing
        // after the filter.
        QVERIFY(!picker->emptyView()->emptyButton()->isVisibleTo(picker->emptyView()));
        // The window's teardown with two menu buttons in one stack is not what this test is about.
        MenuDriver::frontStack(*m_app)->popToRootViewController(false);
    }

    void failedFirstLoadOffersARetry()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Comes after the login and before the menu opens the picker, so its very first load
        // fails.
        m_app->server().setFault("GET", QStringLiteral("accounts"), {.status = 500});
        QVERIFY(LoginDriver::waitForNoLoader() && MenuDriver::openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QVERIFY(MenuDriver::tapRow(menu, QStringLiteral("MENU_TRANSFERS")));
        // The leaf's row may not be there yet just after the group is tapped, so the tap is
        // repeated until it succeeds.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::tapRow(menu, TransferDriver::intraBank); }));
        OperationAccPickerViewController *picker = nullptr;
        // The front screen is looked up anew on each try: while another screen is in front the
        // cast gives null and the wait goes on.
        QVERIFY(AppFixture::waitFor([&] {
            picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
            return picker && picker->collectionView() && picker->collectionView()->isEmptyDataSetVisible();
        }));
        QVERIFY(LoginDriver::waitForNoLoader());
        ZELUIButton *retry = picker->emptyView()->emptyButton();
        QVERIFY(retry->isVisibleTo(picker->emptyView()));

        // The bank must answer again before the click, or the retry would meet the same 500.
        m_app->server().clearFaults();
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return picker->accountArray().size() == 4; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!picker->collectionView()->isEmptyDataSetVisible());
    }
};

NORVIK_TEST_MAIN(TestOperationAccPicker)
} // namespace TestOperationAccPickerScope
#include "TestOperationAccPicker.moc"
