/*
 * Drives the account picker through the running app against its sandbox server and checks what a
 * user would see. Most tests go through one helper, which logs in if needed, pushes an opener and
 * then the picker on the front stack, and returns the picker once it is visible and its loader
 * gone. Accounts come from short text descriptions or, when the list is null, from the picker's
 * own request. The checks then read cards, button title, empty view, request journal and
 * navigation stack. Tests that need a gap between click and pop turn instant animations off after
 * opening.
 */
#include "app/base/NVEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxResponse.h"
#include "support/AccountsDriver.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace TestAccountSelectorViewControllerScope {

// The screen that opens the picker, counting what it is told.
class Opener : public ViewController, public AccountSelectorViewControllerDelegate
{
public:
    // Keeps the shared pointer in call order, so a test can count the calls and still read the
    // chosen account after the picker has left the stack.
    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override { chosen.append(account); }
    QList<std::shared_ptr<BankAccountWrapper>> chosen;
};

// "id:type:number:currency" per account.
QList<std::shared_ptr<BankAccountWrapper>> accountsOf(const QStringList &descriptions)
{
    // "C:DO:0001234503:USD" gives id C, type DO, that number, USD and the description "Conta C".
    // Splitting keeps empty parts, so "E:DO::MZN" has an empty number with its currency still in
    // place, and value() turns a missing part into an empty string.
    QList<std::shared_ptr<BankAccountWrapper>> accounts;
    for (const QString &description : descriptions) {
        const QStringList parts = description.split(u':');
        auto account = std::make_shared<BankAccountWrapper>();
        account->accountId = parts.value(0);
        account->accountType = parts.value(1);
        account->accountNumber = parts.value(2);
        account->currency = parts.value(3);
        account->accountDescription = QStringLiteral("Conta ") + account->accountId;
        account->balance = QStringLiteral("100.00");
        accounts.append(account);
    }
    return accounts;
}

// The expected button titles in the tests repeat these texts, so both must change together.
const QHash<QString, QString> typeNames{{QStringLiteral("DO"), QStringLiteral("Depósito à ordem")},
                                        {QStringLiteral("DP"), QStringLiteral("Depósito a prazo")},
                                        {QStringLiteral("CRR"), QStringLiteral("Crédito")}};

// The order of the types matters: the first one is selected when the picker opens, unless only DO
// accounts are wanted, and the rows of the type picker follow the same order.
std::shared_ptr<BankAccountResponseWrapper> listOf(const QStringList &types, const QStringList &accounts,
                                                   const QStringList &balances = {})
{
    auto response = std::make_shared<BankAccountResponseWrapper>();
    for (const QString &identifier : types) {
        auto type = std::make_shared<BankAccountTypeWrapper>();
        type->identifier = identifier;
        // An identifier without an entry in the table serves as its own description.
        type->typeDescription = typeNames.value(identifier, identifier);
        response->accountTypeWrapper.append(type);
    }
    response->accountWrapper = accountsOf(accounts);
    response->balanceWrapper = accountsOf(balances);
    return response;
}

// The account picker: which cards it shows for a list and its options, the choice and the pop, the type
// picker, and its own load from the session.
class TestAccountSelectorViewController : public AppTestCase
{
    Q_OBJECT

    QPointer<Opener> m_opener;

    // After login: an opener on the front stack, and the picker pushed over it with the inputs.
    AccountSelectorViewController *openPicker(const std::shared_ptr<BankAccountResponseWrapper> &list, bool assets,
                                              bool onlyDO = false, bool nature19 = false, bool withDelegate = true)
    {
        // A test that has already logged in keeps its session; otherwise the login happens here,
        // and a failed one returns null for the caller's QVERIFY to catch.
        if (!LoginDriver::container(*m_app) && !logIn())
            return nullptr;
        // The opener lies under the picker, so a pop has a known screen to land on, and tests
        // compare the front screen with this very object. The QPointer only watches it and turns
        // null if it is destroyed.
        m_opener = new Opener;
        NavigationController *stack = MenuDriver::frontStack(*m_app);
        stack->pushViewController(m_opener, false);
        auto *picker = qobject_cast<AccountSelectorViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::accountSelectorViewController));
        // The cast gives null both for a missing screen and for one of another class.
        if (!picker)
            return nullptr;
        if (withDelegate)
            picker->setDelegate(m_opener);
        // The options and the list go in before the push, so the picker has them by the time it
        // appears. A null list makes it load its own.
        picker->setAssets(assets);
        picker->setShowOnlyDOAccounts(onlyDO);
        picker->setExcludeAccountsNature19(nature19);
        picker->setBankAccountResponse(list);
        stack->pushViewController(picker, false);
        // Visibility alone is not enough: a picker that loads its own list may still be waiting
        // for the answer, and the cards would be read too early.
        return AppFixture::waitFor([picker] { return picker->isVisible(); }) && LoginDriver::waitForNoLoader()
            ? picker
            : nullptr;
    }

    bool logIn()
    {
        return MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            && LoginDriver::waitForNoLoader();
    }

    static bool emptyStateShown(AccountSelectorViewController *picker)
    {
        // Both the list's own flag and the actual visibility of the view must agree, so a state
        // that is set but hidden does not count as shown.
        return picker->collectionView()->isEmptyDataSetVisible() && picker->emptyView()->isVisible();
    }

    // Goes the way a user does: open by the button, turn to the row, then close with Done or
    // Cancel. The row is an index into the list's types, so with {"DO", "DP"} row 1 is DP. The
    // picker must exist after the click before its row can be set.
    static void chooseType(AccountSelectorViewController *picker, int row, bool done)
    {
        QTest::mouseClick(picker->accTypeBtn(), Qt::LeftButton);
        QVERIFY(picker->typePicker());
        picker->typePicker()->selectRow(row);
        QPushButton *button =
            done ? picker->typePickerInput()->doneButton() : picker->typePickerInput()->cancelButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void cardsOfAGivenList_data()
    {
        // Column names and types must match the QFETCH lines of the test, and each row must stream
        // its values in this order.
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<bool>("onlyDO");
        QTest::addColumn<bool>("nature19");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("buttonTitle");
        QTest::addColumn<bool>("buttonDeaf");

        // DP comes first in the types, yet the option selects DO: A and C show whatever their
        // currency, B does not, and the button no longer opens the type picker.
        const QStringList mixed{"A:DO:0001234501:MZN", "B:DP:0001234502:MZN", "C:DO:0001234503:USD"};
        QTest::newRow("only DO, a DO type") << QStringList{"DP", "DO"} << mixed << QStringList() << true << false
                                            << QStringList{"A", "C"} << "Depósito à ordem" << true;
        // Without a DO type the first type, DP, takes its place, so B shows and D, a CRR account,
        // does not. The button stays deaf all the same.
        QTest::newRow("only DO, no DO type")
            << QStringList{"DP", "CRR"} << QStringList{"B:DP:0001234502:MZN", "D:CRR:0001234504:MZN"} << QStringList()
            << true << false << QStringList{"B"} << "Depósito a prazo" << true;
        QTest::newRow("nature 19") << QStringList{"DO"}
                                   << QStringList{"E:DO::MZN", "F:DO:12345:MZN", "G:DO:019345:MZN", "H:DO:023456:MZN",
                                                  "I:DO:1900000000:MZN"}
                                   << QStringList() << false << true << QStringList{"H", "I"} << "Depósito à ordem"
                                   << false;
        // E and G, both dropped in the row above, show once the option is off.
        QTest::newRow("nature 19 off keeps all")
            << QStringList{"DO"} << QStringList{"E:DO::MZN", "G:DO:019345:MZN"} << QStringList() << false << false
            << QStringList{"E", "G"} << "Depósito à ordem" << false;
        // DOX begins with DO but is another type, so X must not slip in through a prefix match.
        QTest::newRow("type compared whole")
            << QStringList{"DO"} << QStringList{"A:DO:0001:MZN", "X:DOX:0002:MZN"} << QStringList() << false << false
            << QStringList{"A"} << "Depósito à ordem" << false;
        // With an empty account list the balances supply the cards, and the type still filters
        // them: K is DO and shows, L is DP and does not.
        QTest::newRow("no accounts: the balances")
            << QStringList{"DO", "DP"} << QStringList() << QStringList{"K:DO:0009:MZN", "L:DP:0010:MZN"} << false
            << false << QStringList{"K"} << "Depósito à ordem" << false;
        // There are accounts but no type to select, so no card shows and the title is empty. The
        // button still reacts to a click.
        QTest::newRow("no types") << QStringList() << mixed << QStringList() << false << false << QStringList() << ""
                                  << false;
    }

    void cardsOfAGivenList()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, balances);
        QFETCH(bool, onlyDO);
        QFETCH(bool, nature19);
        QFETCH(QStringList, cards);
        QFETCH(QString, buttonTitle);
        QFETCH(bool, buttonDeaf);

        // Cleared before openPicker, which may log in first, so the count of zero below covers
        // requests made during the login as well as the picker's own.
        m_app->server().clearJournal();
        AccountSelectorViewController *picker = openPicker(listOf(types, accounts, balances), true, onlyDO, nature19);
        QVERIFY(picker);
        QCOMPARE(AccountsDriver::cardIds(picker), cards);
        QCOMPARE(picker->collectionView()->numberOfItemsInSection(0), cards.size());
        QCOMPARE(picker->accTypeBtn()->text(), buttonTitle);
        // A given list is never loaded again.
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 0);

        // Clicked where it stands, as a finger would: a deaf button lets the click through to what lies below.
        const QPoint buttonCentre = picker->accTypeBtn()->geometry().center();
        // childAt() is null where no child takes the point, and the picker itself is then clicked.
        // The centre is in the coordinates of the button's parent, which suits childAt() only
        // while the button sits directly in the picker; mapFrom() then turns it into the clicked
        // widget's own coordinates.
        QWidget *hit = picker->childAt(buttonCentre) ? picker->childAt(buttonCentre) : picker;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(picker, buttonCentre));
        // The type picker is null until the button opens it, so null here means the click did not
        // get through.
        QCOMPARE(picker->typePicker() == nullptr, buttonDeaf);
        // Closed with Cancel, which leaves the type as it was, before the empty state is examined.
        if (picker->typePickerInput())
            QTest::mouseClick(picker->typePickerInput()->cancelButton(), Qt::LeftButton);

        // With nothing to show the empty state says so, not a failure, without a retry.
        QCOMPARE(emptyStateShown(picker), cards.isEmpty());
        if (cards.isEmpty()) {
            QCOMPARE(picker->emptyView()->emptyLabel()->text(), QStringLiteral("Não tem contas a apresentar"));
            QVERIFY(!picker->emptyView()->emptyButton()->isVisible());
        }
    }

    void theCardsShowTheirAccounts()
    {
        // The first description ends in a colon, so its currency is empty and the card has to show
        // a dash in the brackets instead.
        AccountSelectorViewController *picker =
            openPicker(listOf({"DO"}, {"A:DO:0001234501:", "B:DO:0001234502:USD"}), true);
        QVERIFY(picker);
        auto *first = qobject_cast<OperationAccPickerCell *>(
            picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        auto *second = qobject_cast<OperationAccPickerCell *>(
            picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        QVERIFY(first && second);
        QCOMPARE(first->availableBalanceTopLabel()->text(), QStringLiteral("Saldo disponível (-)"));
        QCOMPARE(second->availableBalanceTopLabel()->text(), QStringLiteral("Saldo disponível (USD)"));
        QCOMPARE(first->size(), QSize(picker->collectionView()->viewport()->width(), 130));
        // This is the tint of a card not chosen; a click turns it to the brand green.
        QCOMPARE(first->imageView()->tintColor(), BrandPalette::lightBackground());
        QCOMPARE(picker->collectionView()->rectForItemAtIndexPath(IndexPath::forItem(0, 0)).top(), 20);
        // The first card starts 20 below the top, is 130 high and is followed by a gap of 10,
        // which puts the second at 160.
        QCOMPARE(picker->collectionView()->rectForItemAtIndexPath(IndexPath::forItem(1, 0)).top(), 20 + 130 + 10);
    }

    void nature19AppliesAfterATypeChange()
    {
        // Each type has one account with 19 before the last three digits, B (219001) and G
        // (019345), and one without. DP comes first and shows C alone; changing to DO must filter
        // again and show H alone.
        AccountSelectorViewController *picker = openPicker(
            listOf({"DP", "DO"}, {"B:DP:0001219001:MZN", "C:DP:0001234502:MZN", "G:DO:019345:MZN", "H:DO:023456:MZN"}),
            true, false, true);
        QVERIFY(picker);
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{"C"});
        chooseType(picker, 1, true);
        QCOMPARE(picker->accTypeBtn()->text(), QStringLiteral("Depósito à ordem"));
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{"H"});
    }

    void cancelAndATapBesideChangeNothing()
    {
        AccountSelectorViewController *picker =
            openPicker(listOf({"DO", "DP"}, {"A:DO:0001234501:MZN", "B:DP:0001234502:MZN"}), true);
        QVERIFY(picker);
        // The row is moved to DP before Cancel, so an unchanged DO shows that turning the wheel
        // alone selects nothing.
        chooseType(picker, 1, false);
        QCOMPARE(picker->selectedType()->identifier, QStringLiteral("DO"));
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{"A"});

        QTest::mouseClick(picker->accTypeBtn(), Qt::LeftButton);
        QVERIFY(picker->typePickerInput() && picker->typePickerInput()->isPresented());
        // The picker opens on its first row, whatever type shows.
        QCOMPARE(picker->typePicker()->selectedRow(), 0);
        picker->typePicker()->selectRow(1);
        // The label lies outside the type picker, so clicking it closes the picker without
        // confirming row 1. Closing may take a moment, hence the wait.
        QTest::mouseClick(picker->infoLabel(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([picker] { return !picker->typePickerInput()->isPresented(); }));
        QCOMPARE(picker->selectedType()->identifier, QStringLiteral("DO"));
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{"A"});

        // The same row confirmed with Done does change the type, which shows that the unchanged
        // results above come from how the picker was closed and not from a row that has no effect.
        chooseType(picker, 1, true);
        QCOMPARE(picker->selectedType()->identifier, QStringLiteral("DP"));
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{"B"});
    }

    void aClickChoosesOnceAndLeaves_data()
    {
        QTest::addColumn<bool>("withDelegate");
        QTest::newRow("delegate") << true;
        QTest::newRow("no delegate") << false;
    }

    void aClickChoosesOnceAndLeaves()
    {
        QFETCH(bool, withDelegate);
        AccountSelectorViewController *picker = openPicker(
            listOf({"DO"}, {"A:DO:0001234501:MZN", "C:DO:0001234503:USD"}), true, false, false, withDelegate);
        QVERIFY(picker);
        // Cards are counted from 0, so this is C, the second one.
        AccountsDriver::clickCard(picker, 1);
        // From here on only the opener is used, since the picker has been popped and may be gone.
        QVERIFY(AppFixture::waitFor([this] { return MenuDriver::frontScreen(*m_app) == m_opener; }));
        QCOMPARE(m_opener->chosen.size(), withDelegate ? 1 : 0);
        // first() must not be called on an empty list, which is what the row without a delegate
        // leaves.
        if (withDelegate)
            QCOMPARE(m_opener->chosen.first()->accountId, QStringLiteral("C"));
    }

    void withRealDelaysTheFirstClickWins()
    {
        AccountSelectorViewController *picker =
            openPicker(listOf({"DO"}, {"A:DO:0001234501:MZN", "C:DO:0001234503:USD"}), true);
        QVERIFY(picker);
        // With instant animations off, time passes between the click and the pop, and the second
        // click below falls into that gap.
        AnimationStyle::setInstant(false);
        NavigationController *stack = MenuDriver::frontStack(*m_app);
        // Taken with the picker still on the stack, so one pop leaves depth - 1. A second pop
        // would also remove the opener and leave one fewer.
        const int depth = int(stack->viewControllers().size());
        AccountsDriver::clickCard(picker, 0);
        auto *chosen = qobject_cast<OperationAccPickerCell *>(
            picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        QCOMPARE(chosen->imageView()->tintColor(), BrandPalette::brandGreen());
        AccountsDriver::clickCard(picker, 1);
        // The later click on the other card must not take the mark from the first.
        QCOMPARE(chosen->imageView()->tintColor(), BrandPalette::brandGreen());

        QVERIFY(AppFixture::waitFor([this] { return MenuDriver::frontScreen(*m_app) == m_opener; }));
        bool later = false;
        // Waits on after the opener is in front, so that a second pop or a second report arriving
        // late would still be caught by the checks below.
        ViewAnimation::after(0.5, m_opener, [&later] { later = true; });
        QVERIFY(AppFixture::waitFor([&later] { return later; }));
        QCOMPARE(MenuDriver::frontScreen(*m_app), m_opener.data());
        QCOMPARE(int(stack->viewControllers().size()), depth - 1);
        QCOMPARE(m_opener->chosen.size(), 1);
        QCOMPARE(m_opener->chosen.first()->accountId, QStringLiteral("A"));
    }

    void withRealDelaysBackBeforeThePopKeepsTheOpener()
    {
        AccountSelectorViewController *picker =
            openPicker(listOf({"DO"}, {"A:DO:0001234501:MZN", "C:DO:0001234503:USD"}), true);
        QVERIFY(picker);
        AnimationStyle::setInstant(false);
        // The click reports the choice at once or soon after and leaves a pop pending; Back then
        // removes the picker before that pop is due.
        AccountsDriver::clickCard(picker, 0);
        QVERIFY(AccountsDriver::clickBack(picker));
        QVERIFY(AppFixture::waitFor([this] { return MenuDriver::frontScreen(*m_app) == m_opener; }));
        bool later = false;
        ViewAnimation::after(0.5, m_opener, [&later] { later = true; });
        // By now the pending pop has had time to run. Had it acted on whatever screen was on top,
        // it would have removed the opener.
        QVERIFY(AppFixture::waitFor([&later] { return later; }));
        QCOMPARE(MenuDriver::frontScreen(*m_app), m_opener.data());
        // Leaving by Back neither cancels the choice nor reports it twice.
        QCOMPARE(m_opener->chosen.size(), 1);
    }

    void loadsTheSessionList_data()
    {
        // The flag given to the picker decides the filter it sends, and the sandbox's answer to
        // that filter decides the cards.
        QTest::addColumn<bool>("assets");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("assets") << true << "assets" << QStringList{"A1001", "A1003", "A1005", "A1006"};
        QTest::newRow("liabilities") << false << "liabilities" << QStringList{"A1004"};
    }

    void loadsTheSessionList()
    {
        QFETCH(bool, assets);
        QFETCH(QString, filter);
        QFETCH(QStringList, cards);
        // Logs in here so that the journal can be cleared after the login and before the picker
        // opens; openPicker then finds the session and does not log in again.
        QVERIFY(logIn());
        m_app->server().clearJournal();
        AccountSelectorViewController *picker = openPicker(nullptr, assets);
        QVERIFY(picker);
        QStringList filters;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.path == QStringLiteral("accounts"))
                filters.append(request.query.value(QStringLiteral("filter")));
        }
        // Comparing the whole list checks two things at once: exactly one request for accounts
        // went out, and it carried this filter.
        QCOMPARE(filters, QStringList{filter});
        QCOMPARE(AccountsDriver::cardIds(picker), cards);
        QVERIFY(!emptyStateShown(picker));
    }

    void aFailedLoadSaysWhyAndRetries()
    {
        // Set before the picker opens, so its first load already fails. The message in the body is
        // the text the empty view is expected to show.
        m_app->server().setFault("GET", QStringLiteral("accounts"),
                                 {.status = 500,
                                  .contentType = "application/json",
                                  .body = R"({"code":"server_error","message":"Serviço indisponível"})"});
        AccountSelectorViewController *picker = openPicker(nullptr, true);
        QVERIFY(picker);
        QVERIFY(emptyStateShown(picker));
        NVEmptyView *empty = picker->emptyView();
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Serviço indisponível"));
        QVERIFY(empty->emptyDetailLabel()->text().isEmpty());
        // The retry button is what sets a failed load apart from an empty list, where it stays
        // hidden.
        QVERIFY(empty->emptyButton()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-picker-failed")));

        // An empty reply lifts the fault, so the retry gets the sandbox's normal answer. Clearing
        // the journal next keeps the failed request out of the count below.
        m_app->server().setFault("GET", QStringLiteral("accounts"), {});
        m_app->server().clearJournal();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // Waits for the accounts first, because a missing loader could also mean that the retry
        // has not started yet.
        QVERIFY(AppFixture::waitFor([picker] { return !picker->accounts().isEmpty(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 1);
        QVERIFY(!emptyStateShown(picker));
    }

    void anEmptyListShowsNoRetry()
    {
        // A successful reply whose two lists are empty. It goes in through setFault, which here
        // only replaces the answer and does not make the request fail.
        const SandboxResponse reply = SandboxResponse::envelope(
            QStringLiteral("ok"), QString(),
            QJsonObject{{"bankAccountTypeView", QJsonArray()}, {"bankAccountView", QJsonArray()}});
        m_app->server().setFault("GET", QStringLiteral("accounts"),
                                 {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        AccountSelectorViewController *picker = openPicker(nullptr, true);
        QVERIFY(picker);
        QVERIFY(emptyStateShown(picker));
        QVERIFY(picker->emptyView()->emptyDetailLabel()->text().isEmpty());
        // The load succeeded, so there is nothing to retry.
        QVERIFY(!picker->emptyView()->emptyButton()->isVisible());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it, under a name that follows the file's own.
NORVIK_TEST_MAIN(TestAccountSelectorViewController)
} // namespace TestAccountSelectorViewControllerScope
#include "TestAccountSelectorViewController.moc"
