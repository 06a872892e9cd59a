/*
 * Drives the account detail screen in a running app that talks to the sandbox server, and checks
 * its tabs, header, empty state and requests. A test that needs other replies sets them on the
 * server before openDetail logs in and opens the screen from the menu, so the first load already
 * meets them. From there choose switches accounts through the picker as a user would. Replies
 * arrive asynchronously, so the tests poll with waitFor or wait for the loader to go before they
 * read the screen's state.
 */
#include "app/base/NVEmptyView.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankAccountTypeWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/GenericAccountDetailViewController.h"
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

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestGenericAccountDetailViewControllerScope {

// The list's path. The tests rely on a reply set here leaving the documents below it, such as
// accounts/A1004/generic, as they are.
const QString accountsPath = QStringLiteral("accounts");
const QStringList creditLeaf{QStringLiteral("MENU_FINANCING"), QStringLiteral("MENU_FINANCING_CREDITACCOUNTS_INFO")};

QStringList tabLabels(GenericAccountDetailViewController *screen)
{
    // A group without a line group adds an empty string instead of being skipped, so the list
    // keeps one entry for each tab and a comparison also checks their number.
    QStringList labels;
    for (const auto &group : screen->tabItems())
        labels.append(group->lineGroup ? group->lineGroup->label : QString());
    return labels;
}

QJsonObject account(const QString &id, const QString &type, const QString &number)
{
    // Id, type and number vary; currency and balance are the same for both accounts. The type has
    // to be the id of an entry in bankAccountTypeView, as with "LOAN" in liabilitiesOfTwo.
    return {{"id", id},
            {"accountType", type},
            {"accountNumber", number},
            {"currency", "MZN"},
            {"description", QStringLiteral("Conta ") + id},
            {"balance", "-10.00"}};
}

// A liabilities list of the stand-in's accounts A1004 (a credit account) and A1001 listed as a loan.
SandboxFault liabilitiesOfTwo()
{
    // The order of the types matters: choose reaches the loan by its row in the type picker, so
    // "LOAN" has to stay second.
    const QJsonObject data{
        {"bankAccountTypeView",
         QJsonArray{QJsonObject{{"id", "CRR"}, {"description", "Crédito"}},
                    QJsonObject{{"id", "LOAN"}, {"description", "Empréstimo"}}}},
        {"bankAccountView",
         QJsonArray{account("A1004", "CRR", "00012345678904"), account("A1001", "LOAN", "00012345678901")}}};
    // The envelope puts the data in the sandbox's own reply format; its status, content type and
    // body are then carried over into the fault.
    const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(), data);
    return {.status = reply.status, .contentType = reply.contentType, .body = reply.body};
}

SandboxFault failure(const QByteArray &message)
{
    // The message is joined into the JSON text as it stands, so it must hold no quote or
    // backslash. The empty state is expected to show this same text.
    return {.status = 500,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// The credit-account detail: the shown account's document without its "NIB/IBAN" group, another account from
// the picker, late and failed replies, and the screen without credit accounts.
class TestGenericAccountDetailViewController : public AppTestCase
{
    Q_OBJECT

    GenericAccountDetailViewController *openDetail(const QString &user, const QString &password)
    {
        // Gives null when the login fails or a loader does not go away, so callers check the
        // pointer before using it. The second wait, after the screen is open, lets its own loading
        // end: some tests read the tabs straight after this call.
        if (!MenuDriver::logInWithMenu(*m_app, user, password) || !LoginDriver::waitForNoLoader())
            return nullptr;
        auto *screen = AccountsDriver::openScreen<GenericAccountDetailViewController>(*m_app, creditLeaf);
        return screen && LoginDriver::waitForNoLoader() ? screen : nullptr;
    }

    // The picker from the header, then the account's card, while the loader may still cover the screen.
    bool choose(GenericAccountDetailViewController *screen, const QString &accountId)
    {
        QTest::mouseClick(screen->accountNumberBtn(), Qt::LeftButton);
        // The cast stays null while another screen is in front, so the wait ends when the picker
        // has taken its place and is visible.
        AccountSelectorViewController *picker = nullptr;
        if (!AppFixture::waitFor([&] {
                picker = qobject_cast<AccountSelectorViewController *>(MenuDriver::frontScreen(*m_app));
                return picker && picker->isVisible();
            }))
            return false;
        // The liabilities list given has two types: the loan is the second.
        if (AccountsDriver::cardOf(picker, accountId) < 0) {
            // Rows count from 0, so row 1 is the loan type and this branch can bring up A1001 but
            // not A1004. A1004 needs its card on show as soon as the picker opens.
            QTest::mouseClick(picker->accTypeBtn(), Qt::LeftButton);
            picker->typePicker()->selectRow(1);
            QTest::mouseClick(picker->typePickerInput()->doneButton(), Qt::LeftButton);
        }
        return AccountsDriver::chooseAccount(*m_app, picker, accountId);
    }

    // Counts since the journal was last cleared. A1004 is already requested when the screen opens,
    // so a test that counts a later request clears the journal first.
    int documentRequests(const QString &accountId)
    {
        return m_app->requestsTo(QStringLiteral("accounts/%1/generic").arg(accountId));
    }

    // Both halves are needed: the list has to be in its empty state and the view with the message
    // has to be visible. Tests poll this, since the state follows a reply.
    static bool emptyShown(GenericAccountDetailViewController *screen)
    {
        return screen->collectionView()->isEmptyDataSetVisible() && screen->emptyView()->isVisible();
    }

private Q_SLOTS:
    void aCreditAccountShowsItsGroupsWithoutNibIban()
    {
        GenericAccountDetailViewController *screen = openDetail(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        // The wrapper is null until a document has been taken over, so the account and the tabs
        // are read after this wait.
        QVERIFY(AppFixture::waitFor([screen] { return screen->wrapper() != nullptr; }));
        QCOMPARE(screen->title(), QStringLiteral("Detalhes do crédito"));
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1004"));
        // The NIB/IBAN group is left out for a credit account; the loan in
        // anotherTypeKeepsAllGroups keeps it.
        QCOMPARE(tabLabels(screen), (QStringList{"Crédito", "Prestações"}));
        QVERIFY(screen->accChooserView()->isVisible());
        QCOMPARE(screen->collectionView()->y(), AccountBand::headerHeight);
        QCOMPARE(screen->accChooserView()->numberLabel()->text(), QStringLiteral("00012345678904"));
        saveScreenshot(m_app->window(), QStringLiteral("credit-detail"));
    }

    void theSecondGroupsCreditAccountSpelledType()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Groups count from 0, so 1 is the second. The switch comes before the screen is opened,
        // so that its first load is already for that group.
        QVERIFY(AccountsDriver::switchGroup(*m_app, 1));
        auto *screen = AccountsDriver::openScreen<GenericAccountDetailViewController>(*m_app, creditLeaf);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->wrapper() != nullptr; }));
        QCOMPARE(screen->account()->accountId, QStringLiteral("A2103"));
        QCOMPARE(screen->account()->accountType, QStringLiteral("CRR"));
        // This document gives no tabs but still has rows. The last check on collectionItems tells
        // that case apart from an empty document, which would have no tabs either.
        QVERIFY(tabLabels(screen).isEmpty());
        // Looks in the wrapper itself, so the group must be gone from the data and not merely
        // missing from the tabs.
        for (const auto &group : screen->wrapper()->lineGroups)
            QVERIFY(group->lineGroup->label != u"NIB/IBAN");
        QVERIFY(!screen->collectionItems().isEmpty());
    }

    void anotherTypeKeepsAllGroups()
    {
        m_app->server().setFault("GET", accountsPath, liabilitiesOfTwo());
        GenericAccountDetailViewController *screen = openDetail(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QCOMPARE(tabLabels(screen), (QStringList{"Crédito", "Prestações"}));
        QVERIFY(choose(screen, QStringLiteral("A1001")));
        // The credit account has two tabs and the loan three, so a count of 3 shows that the new
        // document has replaced the old one.
        QVERIFY(AppFixture::waitFor([screen] { return screen->tabItems().size() == 3; }));
        QCOMPARE(tabLabels(screen), (QStringList{"Conta", "NIB/IBAN", "Gestor"}));
    }

    void noCreditAccounts()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Cleared after the login and before the screen is made, so the one request to accounts
        // counted below is the screen's own.
        m_app->server().clearJournal();
        auto *screen = qobject_cast<GenericAccountDetailViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::genericAccountDetailViewController));
        QVERIFY(screen);
        // The screen is built from the storyboard and put on the front stack directly, without
        // going through the menu entry that openDetail uses.
        MenuDriver::frontStack(*m_app)->setViewControllers({screen}, false);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Não tem contas a apresentar"));
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        QVERIFY(!screen->accChooserView()->isVisible());
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 1);
        // Without an account there is no document to ask for. On failure the message names the
        // path that was requested.
        for (const SandboxRequest &request : m_app->server().journal())
            QVERIFY2(!request.path.endsWith(u"/generic"), qPrintable(request.path));
        saveScreenshot(m_app->window(), QStringLiteral("credit-detail-no-accounts"));
    }

    void aFailedDocumentAfterAnotherChoiceShowsNoOldLines()
    {
        m_app->server().setFault("GET", accountsPath, liabilitiesOfTwo());
        m_app->server().setFault("GET", QStringLiteral("accounts/A1001/generic"), failure("Detalhe indisponível"));
        GenericAccountDetailViewController *screen = openDetail(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        // Rows of A1004 must be there first; otherwise finding none at the end would not show that
        // the choice removed them.
        QVERIFY(!screen->collectionItems().isEmpty());
        QVERIFY(choose(screen, QStringLiteral("A1001")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        // The choice stands although its document failed: the account is already A1001, while the
        // wrapper and rows of A1004 are gone and the reply's message takes their place.
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1001"));
        QVERIFY(!screen->wrapper());
        QVERIFY(screen->collectionItems().isEmpty());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Detalhe indisponível"));
    }

    void aLateReplyForThePreviousAccountChangesNothing()
    {
        m_app->server().setFault("GET", accountsPath, liabilitiesOfTwo());
        GenericAccountDetailViewController *screen = openDetail(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("A1001")));
        QVERIFY(AppFixture::waitFor([screen] { return screen->tabItems().size() == 3; }));

        // A1004's reply held back until A1001 is chosen again and shown.
        m_app->server().setFault("GET", QStringLiteral("accounts/A1004/generic"), {.delayMs = 1500});
        // A1004 was requested when the screen opened. Clearing the journal makes the count of 1
        // below stand for this second request.
        m_app->server().clearJournal();
        QVERIFY(choose(screen, QStringLiteral("A1004")));
        // The request has to be on its way before A1001 is chosen again, or there would be no late
        // reply to test.
        QVERIFY(AppFixture::waitFor([this] { return documentRequests(QStringLiteral("A1004")) == 1; }));
        QVERIFY(LoginDriver::hasLoader());
        QVERIFY(choose(screen, QStringLiteral("A1001")));
        QVERIFY(AppFixture::waitFor([screen] { return screen->tabItems().size() == 3; }));
        bool later = false;
        // The held reply takes 1.5 seconds and this wait 2.0, counted from after the request was
        // seen, so the reply falls inside it. Instant animation is turned off first because the
        // delay has to pass in real time.
        AnimationStyle::setInstant(false);
        ViewAnimation::after(2.0, screen, [&later] { later = true; });
        QVERIFY(AppFixture::waitFor([&later] { return later; }));
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1001"));
        // Had the late reply been taken over, the tabs would be "Crédito" and "Prestações" again.
        QCOMPARE(tabLabels(screen), (QStringList{"Conta", "NIB/IBAN", "Gestor"}));
    }

    void aFailedListSaysWhyWithoutRetry()
    {
        // The list itself fails here, so there is no account to show: the reply's message fills
        // the main label and the header stays hidden.
        m_app->server().setFault("GET", accountsPath, failure("Contas indisponíveis"));
        GenericAccountDetailViewController *screen = openDetail(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), QStringLiteral("Contas indisponíveis"));
        QVERIFY(screen->emptyView()->emptyDetailLabel()->text().isEmpty());
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        QVERIFY(!screen->accChooserView()->isVisible());
    }
};

// The test class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// after it, as the last line does.
NORVIK_TEST_MAIN(TestGenericAccountDetailViewController)
} // namespace TestGenericAccountDetailViewControllerScope
#include "TestGenericAccountDetailViewController.moc"
