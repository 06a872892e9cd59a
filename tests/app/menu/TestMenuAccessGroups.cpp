#include "app/menu/AccessGroupCell.h"
#include "app/menu/MenuCell.h"
#include "app/menu/MenuGroupArrow.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/BaseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace TestMenuAccessGroupsScope {

using namespace MenuDriver;

using namespace DemoCustomers;
const QString switchPath = QStringLiteral("authentication/setSessionContractAccountGroup");
const QStringList firstGroupAccounts{"A2001", "A2002", "A2003"};
const QStringList secondGroupAccounts{"A2101", "A2102", "A2103"};
const QString accountsPath = QStringLiteral("accounts");
const QString tecnomar = QStringLiteral("Tecnomar Lda");
const QString pescas = QStringLiteral("Pescas do Norte SA");
// The first group's account numbers, as a transfer or a payment names them.
const QStringList firstGroupNumbers{"00045678901234", "00045678901241", "00045678901258"};

// The running session; null without one.
Session *session()
{
    return SessionCalls::shared()->session();
}

QStringList accountsOf(const QString &group)
{
    return group == pescas ? secondGroupAccounts : firstGroupAccounts;
}

bool holdsAnyOf(const QStringList &ids, const QStringList &of)
{
    return std::any_of(ids.cbegin(), ids.cend(), [&](const QString &id) { return of.contains(id); });
}

// Switching the access group from the menu's header: the list, the change and what it clears and reloads.
class TestMenuAccessGroups : public AppTestCase
{
    Q_OBJECT

    // Logged in, the first group's accounts loaded, the menu open.
    MenuViewController *openMenuOf(const QString &user, const QString &password)
    {
        if (!logInWithMenu(*m_app, user, password))
            return nullptr;
        bool loaded = false;
        session()->accounts().populate([&](bool, const Error &) { loaded = true; });
        if (!AppFixture::waitFor([&] { return loaded; }) || !openMenu(*m_app))
            return nullptr;
        return menu(*m_app);
    }

    static void clickSwitcher(MenuViewController *menu)
    {
        QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
    }

    // The requests the stand-in received that name an account of the first group, by identifier or number.
    QStringList requestsNamingTheFirstGroup() const
    {
        QStringList naming;
        for (const SandboxRequest &request : m_app->server().journal()) {
            const QString sent = QString::fromUtf8(request.target + ' ' + request.body);
            if (std::any_of(firstGroupAccounts.cbegin(), firstGroupAccounts.cend(),
                            [&sent](const QString &id) { return sent.contains(id); })
                || std::any_of(firstGroupNumbers.cbegin(), firstGroupNumbers.cend(),
                               [&sent](const QString &number) { return sent.contains(number); }))
                naming.append(sent);
        }
        return naming;
    }

    static bool homeAloneInFront(AppFixture &app)
    {
        std::unique_ptr<ViewController> home(StoryboardNorvik::instantiateViewController(ScreenId::homeViewController));
        ViewController *front = frontScreen(app);
        return front && frontStack(app)->viewControllers().size() == 1
            && QByteArray(front->metaObject()->className()) == home->metaObject()->className();
    }

    static AccessGroupCell *groupCell(MenuViewController *menu, int row)
    {
        TableView *list = menu->accessGroupList();
        return list ? qobject_cast<AccessGroupCell *>(list->cellForRowAtIndexPath(IndexPath::forRow(row, 0))) : nullptr;
    }

    static void tapGroup(MenuViewController *menu, int row)
    {
        TableView *list = menu->accessGroupList();
        QVERIFY(list);
        const QRect rect = list->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    }

    // A switch to the second group whose answer, and the check of it, are lost: the menu names no group.
    bool loseASwitch(MenuViewController *menu)
    {
        m_app->server().setFault("POST", switchPath, {.dropReply = true});
        m_app->server().setFault("GET", accountsPath, {.dropConnection = true});
        clickSwitcher(menu);
        tapGroup(menu, 1);
        return AppFixture::waitFor(
                   [menu] { return menu->header()->accountType() == NVLocalized("Outcome.AccessGroup.Unknown"); })
            && AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader();
    }

private Q_SLOTS:
    void theSwitcherListsTheGroups()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        QCOMPARE(menu->header()->accountType(), QStringLiteral("Tecnomar Lda"));
        QVERIFY(!menu->header()->topArrowImageView()->image().isNull());
        QVERIFY(!menu->accessGroupList());

        clickSwitcher(menu);
        TableView *list = menu->accessGroupList();
        QVERIFY(list);
        QCOMPARE(View::tag(list), MenuViewController::accessGroupListTag);
        QCOMPARE(list->height(), 2 * AccessGroupCell::rowHeight);
        QVERIFY(menu->isGroupArrowTurned());
        QCOMPARE(menu->header()->topArrowImageView()->angle(), 180.0);
        auto *first = qobject_cast<AccessGroupCell *>(list->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto *second = qobject_cast<AccessGroupCell *>(list->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QVERIFY(first && second);
        QCOMPARE(first->nameLabel()->text(), QStringLiteral("Tecnomar Lda"));
        QVERIFY(first->isCellSelected());
        QCOMPARE(second->nameLabel()->text(), QStringLiteral("Pescas do Norte SA"));
        QVERIFY(!second->isCellSelected());

        clickSwitcher(menu);
        QVERIFY(AppFixture::waitFor([&] { return !menu->accessGroupList(); }));
        QVERIFY(!menu->isGroupArrowTurned());
        QCOMPARE(menu->header()->topArrowImageView()->angle(), 0.0);
    }

    void switchingShowsTheSecondGroupOnANewScreen()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        QVERIFY(!rowTitles(menu).contains(QStringLiteral("MENU_FINANCING")));
        QCOMPARE(MenuDriver::sessionAccountIds(), firstGroupAccounts);
        const QPointer<ViewController> before = frontScreen(*m_app);
        const int menuLoads = m_app->requestsTo(QStringLiteral("menu"));
        clickSwitcher(menu);
        tapGroup(menu, 1);

        QVERIFY(LoginDriver::hasLoader());
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        // Nothing of the first group is left for any reader once the change is through.
        QVERIFY(AppFixture::waitFor([] { return session() && session()->record()->selectedCompanyIndex == 1; }));
        QVERIFY(!holdsAnyOf(MenuDriver::sessionAccountIds(), firstGroupAccounts));
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        QCOMPARE(m_app->sandbox().last(switchPath).json.value(QStringLiteral("groupId")).toString(),
                 QStringLiteral("G2002"));

        QVERIFY(frontScreen(*m_app) != before);
        QCOMPARE(frontStack(*m_app)->viewControllers().size(), 1);
        std::unique_ptr<ViewController> home(StoryboardNorvik::instantiateViewController(ScreenId::homeViewController));
        QCOMPARE(frontScreen(*m_app)->metaObject()->className(), home->metaObject()->className());
        QVERIFY(!menu->accessGroupList());
        QVERIFY(!menu->isGroupArrowTurned());
        QCOMPARE(menu->selectedItem()->title(), QStringLiteral("MENU_HOME"));
        QCOMPARE(menu->header()->accountType(), QStringLiteral("Pescas do Norte SA"));
        // Too long for one line: whole on two, never cut through a letter.
        const QLabel *groupLabel = menu->header()->accountTypeLabel();
        QCOMPARE(groupLabel->text(), QStringLiteral("Pescas do Norte SA"));
        QVERIFY(groupLabel->fontMetrics()
                    .boundingRect(QRect(0, 0, groupLabel->width(), 10000), Qt::TextWordWrap, groupLabel->text())
                    .height()
                <= groupLabel->height());
        QVERIFY(saveScreenshot(menu->header(), QStringLiteral("menu-long-group-name")));

        // Reloaded for the second group, with a new round of retries.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("menu")) == menuLoads + 1; }));
        QCOMPARE(session()->menu().numberOfTries(), 0);
        QVERIFY(AppFixture::waitFor([] {
            return session() && !session()->accounts().list().isEmpty() && !session()->menu().items().isEmpty();
        }));
        QCOMPARE(MenuDriver::sessionAccountIds(), secondGroupAccounts);
        QVERIFY(openMenu(*m_app));
        QVERIFY(rowTitles(menu).contains(QStringLiteral("MENU_FINANCING")));
        // Home is in front: its item of the second group's menu is the chosen one.
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-after-group-switch")));
    }

    void aSecondChangeWhileOneRunsSendsNothing()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        m_app->server().setFault("POST", switchPath, {.delayMs = 300});
        clickSwitcher(menu);
        tapGroup(menu, 1);
        tapGroup(menu, 1);

        QVERIFY(AppFixture::waitFor([] { return session() && session()->record()->selectedCompanyIndex == 1; }));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(switchPath), 1);
    }

    void theSelectedGroupAgainSendsNothing()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        clickSwitcher(menu);
        tapGroup(menu, 0);
        QVERIFY(m_app->waitUntilQuiet());

        QCOMPARE(m_app->requestsTo(switchPath), 0);
        QVERIFY(menu->accessGroupList());
        QVERIFY(menu->isGroupArrowTurned());
        QVERIFY(isMenuOpen(*m_app));
    }

    void oneGroupShowsNoArrowAndNoList()
    {
        MenuViewController *menu = openMenuOf(maria, mariaPassword);
        QVERIFY(menu);
        QCOMPARE(menu->header()->accountType(), QStringLiteral("Contas Pessoais"));
        QVERIFY(menu->header()->topArrowImageView()->image().isNull());

        clickSwitcher(menu);

        QVERIFY(!menu->accessGroupList());
        QVERIFY(!menu->isGroupArrowTurned());
    }

    void aFailedChangeTurnsTheArrowBackAndChangesNothing()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        const auto menuBefore = session()->menu().items();
        m_app->server().setFault("POST", switchPath, {.status = 500});
        clickSwitcher(menu);
        tapGroup(menu, 1);

        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(switchPath) == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The list is still open, and its arrow says so.
        QVERIFY(menu->accessGroupList());
        QVERIFY(menu->isGroupArrowTurned());
        QCOMPARE(menu->header()->topArrowImageView()->angle(), 180.0);
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(0));
        QCOMPARE(menu->header()->accountType(), QStringLiteral("Tecnomar Lda"));
        QCOMPARE(session()->menu().items(), menuBefore);
        QCOMPARE(MenuDriver::sessionAccountIds(), firstGroupAccounts);
        QCOMPARE(m_app->requestsTo(QStringLiteral("menu")), 1);
    }

    // The bank silent until it cuts the connection, having switched or not: the app asks the bank's accounts, which are
    // the group's the session acts for, sends nothing more, and the group they belong to is the one shown.
    void anUnansweredChangeEndsOnTheGroupTheBankHolds_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("told");
        QTest::newRow("the bank switched") << int(SilentBank::Acts) << pescas << "Outcome.AccessGroup.Done.Msg";
        QTest::newRow("the bank did not")
            << int(SilentBank::DoesNotAct) << tecnomar << "Outcome.AccessGroup.NotDone.Msg";
    }
    void anUnansweredChangeEndsOnTheGroupTheBankHolds()
    {
        QFETCH(int, work);
        QFETCH(QString, holds);
        QFETCH(QString, told);
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        SilentBank silent(*m_app, "POST", switchPath, SilentBank::Work(work));
        clickSwitcher(menu);
        tapGroup(menu, 1);

        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        QCOMPARE(menu->header()->accountType(), holds);
        QVERIFY2(LoginDriver::toldAlerts().contains(NVLocalized(told)),
                 qPrintable(LoginDriver::toldAlerts().join('|')));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::sessionAccountIds() == accountsOf(holds); }));
        QVERIFY(LoginDriver::waitForNoLoader());
    }

    // A change whose answer is lost, the bank having switched or the change never having reached it: the app asks
    // the bank's accounts and names the group they belong to, on a new home. When that question is lost too, the
    // menu names no group, nothing loaded for the group shown is left for a screen to show, and the app asks again by
    // itself once the bank can be reached.
    void aLostAnswerNamesOnlyTheGroupTheBankConfirms_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<bool>("accountsLoaded");
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("told");
        const SandboxFault acted{.dropReply = true};
        const SandboxFault neverReached{.dropConnection = true};
        const char *done = "Outcome.AccessGroup.Done.Msg";
        const char *notDone = "Outcome.AccessGroup.NotDone.Msg";
        QTest::newRow("the bank switched, its reply lost") << acted << false << true << pescas << done;
        QTest::newRow("the change never reached the bank") << neverReached << false << true << tecnomar << notDone;
        QTest::newRow("never reached, no screen had loaded the accounts")
            << neverReached << false << false << tecnomar << notDone;
        QTest::newRow("the bank switched, the check lost too") << acted << true << true << pescas << done;
        QTest::newRow("never reached, the check lost too") << neverReached << true << true << tecnomar << notDone;
    }
    void aLostAnswerNamesOnlyTheGroupTheBankConfirms()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLostToo);
        QFETCH(bool, accountsLoaded);
        QFETCH(QString, holds);
        QFETCH(QString, told);
        // Without an accounts screen opened first, the menu loads the group's accounts before the change.
        MenuViewController *menu = accountsLoaded                           ? openMenuOf(joao, joaoPassword)
            : logInWithMenu(*m_app, joao, joaoPassword) && openMenu(*m_app) ? MenuDriver::menu(*m_app)
                                                                            : nullptr;
        QVERIFY(menu);
        const std::shared_ptr<BaseWrapper> firstDashboard = session()->home();
        m_app->server().setFault("POST", switchPath, fault);
        if (checkLostToo)
            m_app->server().setFault("GET", accountsPath, {.dropConnection = true});
        clickSwitcher(menu);
        tapGroup(menu, 1);

        // The change is not sent again.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        if (checkLostToo) {
            QCOMPARE(menu->header()->accountType(), NVLocalized("Outcome.AccessGroup.Unknown"));
            QVERIFY(menu->accessGroupList());
            for (int row : {0, 1})
                QVERIFY(!groupCell(menu, row)->isCellSelected());
            // Neither group's accounts nor the first group's dashboard are held as the session's.
            QVERIFY(MenuDriver::sessionAccountIds().isEmpty());
            QVERIFY(!firstDashboard || session()->home() != firstDashboard);
            QVERIFY(homeAloneInFront(*m_app));
            // Nothing is told of a check that could not ask the bank: the menu's unnamed group says it.
            QVERIFY(LoginDriver::alerts().isEmpty());
            QVERIFY(saveScreenshot(menu, QStringLiteral("menu-group-unconfirmed")));
            m_app->server().clearFaults();
        }
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(NVLocalized(told)); }));
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        QCOMPARE(menu->header()->accountType(), holds);
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(holds == pescas ? 1 : 0));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::sessionAccountIds() == accountsOf(holds); }));
        std::unique_ptr<ViewController> home(StoryboardNorvik::instantiateViewController(ScreenId::homeViewController));
        QCOMPARE(frontScreen(*m_app)->metaObject()->className(), home->metaObject()->className());
        LoginDriver::dismissAlerts();
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(openMenu(*m_app));
        clickSwitcher(menu);
        QVERIFY(groupCell(menu, holds == pescas ? 1 : 0)->isCellSelected());
        QVERIFY(!groupCell(menu, holds == pescas ? 0 : 1)->isCellSelected());
        // The menu takes changes again (the bank answering them: a change lost again would name no group a moment).
        m_app->server().clearFaults();
        tapGroup(menu, holds == pescas ? 0 : 1);
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(switchPath) == 2; }));
        QVERIFY(AppFixture::waitFor(
            [&] { return menu->header()->accountType() == (holds == pescas ? tecnomar : pescas); }));
    }

    // A change whose answer is lost while a screen of the first group offers its accounts: that screen closes at once
    // (home alone in front), nothing goes out naming the first group's accounts, and the app asks the bank again by
    // itself, with no "Tentar novamente" to press, until its accounts say which group it holds; the menu then names
    // it. The bank's accounts cannot be asked at first.
    void anUnknownChangeClosesTheGroupsScreensAndAsksUntilTheBankSays_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("told");
        QTest::newRow("the bank switched, its reply lost")
            << SandboxFault{.dropReply = true} << pescas << "Outcome.AccessGroup.Done.Msg";
        QTest::newRow("the change never reached the bank")
            << SandboxFault{.dropConnection = true} << tecnomar << "Outcome.AccessGroup.NotDone.Msg";
    }
    void anUnknownChangeClosesTheGroupsScreensAndAsksUntilTheBankSays()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(QString, holds);
        QFETCH(QString, told);
        const QPointer<OperationAccPickerViewController> picker =
            TransferDriver::openPicker(*m_app, joao, joaoPassword, TransferDriver::intraBank);
        QVERIFY(picker);
        QCOMPARE(picker->accountArray().constFirst()->accountId, QStringLiteral("A2001"));
        QVERIFY(openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        m_app->server().setFault("POST", switchPath, fault);
        m_app->server().setFault("GET", accountsPath, {.dropConnection = true});
        m_app->server().clearJournal();
        clickSwitcher(menu);
        tapGroup(menu, 1);

        QVERIFY(AppFixture::waitFor(
            [menu] { return menu->header()->accountType() == NVLocalized("Outcome.AccessGroup.Unknown"); }));
        QVERIFY(AppFixture::waitFor([&picker] { return !picker; }));
        QVERIFY(homeAloneInFront(*m_app));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The bank's accounts could not be asked; nothing is told of it.
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(accountsPath, "GET") > 0; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(menu->header()->accountType(), NVLocalized("Outcome.AccessGroup.Unknown"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-group-unknown-home")));

        m_app->server().clearFaults();
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(NVLocalized(told)); }));
        // The answer's alert alone: no failed check was told.
        QCOMPARE(LoginDriver::toldAlerts().size(), 2);
        QVERIFY(AppFixture::waitFor([menu, &holds] { return menu->header()->accountType() == holds; }));
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(holds == pescas ? 1 : 0));
        QVERIFY(homeAloneInFront(*m_app));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::sessionAccountIds() == accountsOf(holds); }));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(switchPath), 1);
        QVERIFY2(requestsNamingTheFirstGroup().isEmpty(), qPrintable(requestsNamingTheFirstGroup().join('\n')));
    }

    // The bank's accounts cannot be asked after a lost answer: the menu names no group, and the group the customer
    // taps is sent, after which the bank is on it.
    void aGroupTappedWhileNoneIsKnownIsSent()
    {
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        QVERIFY(loseASwitch(menu));

        // The bank takes changes again, while its accounts still cannot be asked.
        m_app->server().setFault("POST", switchPath, {});
        QVERIFY(openMenu(*m_app));
        tapGroup(menu, 0);
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(switchPath) == 2; }));
        QCOMPARE(m_app->sandbox().last(switchPath).json.value(QStringLiteral("groupId")).toString(),
                 QStringLiteral("G2001"));
        QVERIFY(AppFixture::waitFor([menu] { return menu->header()->accountType() == tecnomar; }));
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(0));
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        m_app->server().clearFaults();
        OperationAccPickerViewController *picker = TransferDriver::reopenPicker(*m_app, TransferDriver::intraBank);
        QVERIFY(picker);
        QCOMPARE(TransferDriver::cardNumbers(picker), firstGroupNumbers);
        QCOMPARE(m_app->requestsTo(switchPath), 2);
    }

    // A change whose answer is lost (the bank switched to the second group, which no screen of this login has
    // listed) and its check lost too, then a change back that fails: the app asks the bank on by itself until its
    // accounts say which group it holds, by their holder, and names that one on a new home, in words that say the
    // last one chosen was not taken.
    void twoLostChangesNameTheGroupTheBankHolds_data()
    {
        QTest::addColumn<SandboxFault>("second");
        QTest::addColumn<QString>("told");
        QTest::newRow("the second never reached the bank")
            << SandboxFault{.dropConnection = true} << NVLocalized("Outcome.AccessGroup.NotTaken.Msg").arg(pescas);
        QTest::newRow("the bank refused the second")
            << SandboxFault{.status = 400,
                            .contentType = QByteArray("application/json"),
                            .body = QByteArray(R"({"code":"invalid_request","message":"Grupo indisponível."})")}
            << QStringLiteral("Grupo indisponível.");
    }
    void twoLostChangesNameTheGroupTheBankHolds()
    {
        QFETCH(SandboxFault, second);
        QFETCH(QString, told);
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        QVERIFY(loseASwitch(menu));

        m_app->server().setFault("POST", switchPath, second);
        QVERIFY(openMenu(*m_app));
        tapGroup(menu, 0);
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(switchPath) == 2; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        m_app->server().clearFaults();
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(told); }));
        QVERIFY(AppFixture::waitFor([menu] { return menu->header()->accountType() == pescas; }, 10000));
        QVERIFY(AppFixture::waitFor([] {
            return LoginDriver::toldAlerts().contains(NVLocalized("Outcome.AccessGroup.NotTaken.Msg").arg(pescas));
        }));
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(1));
        QVERIFY(AppFixture::waitFor([] { return MenuDriver::sessionAccountIds() == secondGroupAccounts; }));
        QVERIFY(homeAloneInFront(*m_app));
        LoginDriver::dismissAlerts();
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(openMenu(*m_app));
        clickSwitcher(menu);
        QVERIFY(groupCell(menu, 1)->isCellSelected());
        QVERIFY(saveScreenshot(menu, QStringLiteral("menu-group-named-after-two-lost-changes")));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(switchPath), 2);
    }

    // The group's accounts, loaded before a change when no screen has, do not come: nothing is sent, the failure
    // is told, and the group shown stays.
    void accountsThatDoNotComeStopTheChange()
    {
        QVERIFY(logInWithMenu(*m_app, joao, joaoPassword) && openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        m_app->server().setFault("GET", accountsPath, {.status = 500});
        clickSwitcher(menu);
        tapGroup(menu, 1);

        QCOMPARE(LoginDriver::toldAlerts(), (QStringList{QStringLiteral("Erro"), NVLocalized("Error.Generic.Msg")}));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(switchPath), 0);
        QCOMPARE(menu->header()->accountType(), tecnomar);
        QVERIFY(menu->accessGroupList());
        QVERIFY(menu->isGroupArrowTurned());
    }

    void aFailedChangeSaysWhy_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("the server's message")
            << SandboxFault{.status = 400,
                            .contentType = QByteArray("application/json"),
                            .body = QByteArray(R"({"code":"invalid_request","message":"Grupo indisponível."})")}
            << QStringLiteral("Grupo indisponível.");
        QTest::newRow("no message") << SandboxFault{.status = 500} << NVLocalized("Error.Generic.Msg");
    }
    void aFailedChangeSaysWhy()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(QString, message);
        MenuViewController *menu = openMenuOf(joao, joaoPassword);
        QVERIFY(menu);
        m_app->server().setFault("POST", switchPath, fault);
        clickSwitcher(menu);
        tapGroup(menu, 1);

        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert), (QStringList{QStringLiteral("Erro"), message}));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(menu->accessGroupList());
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(0));
    }
};

NORVIK_TEST_MAIN(TestMenuAccessGroups)
} // namespace TestMenuAccessGroupsScope
#include "TestMenuAccessGroups.moc"
