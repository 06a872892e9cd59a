#include "app/menu/AccessGroupCell.h"
#include "app/menu/MenuGroupArrow.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/shell/RootViewController.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"

#include <QPushButton>
#include <QTest>

namespace TestMenuLostSwitchesScope {

using namespace DemoCustomers;
using namespace MenuDriver;

const QString switchPath = QStringLiteral("authentication/setSessionContractAccountGroup");
const QString accountsPath = QStringLiteral("accounts");
const QString tecnomar = QStringLiteral("Tecnomar Lda");
const QString pescas = QStringLiteral("Pescas do Norte SA");
const QStringList tecnomarAccounts{"A2001", "A2002", "A2003"};
// An item only the second company's menu holds.
const QString pescasItem = QStringLiteral("MENU_FINANCING");

Session *session()
{
    return SessionCalls::shared()->session();
}

// Two changes of the company lost one after the other, and what the customer is told once the bank's company is
// known: the words name it and say the last one chosen was not taken, once, and the header, the menu's items and
// the company list follow the first list of accounts that tells it.
class TestMenuLostSwitches : public AppTestCase
{
    Q_OBJECT

    static void clickSwitcher(MenuViewController *menu)
    {
        QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
    }

    // The menu open, whether it was or not.
    bool menuOpen() { return isMenuOpen(*m_app) || openMenu(*m_app); }

    // The transfer screen that lists the accounts, opened from the menu (closed first where it is open); nothing is
    // told there.
    bool transferScreenTellsNothing()
    {
        if (isMenuOpen(*m_app)) {
            LoginDriver::container(*m_app)->toggle(true);
            if (!AppFixture::waitFor([this] { return !isMenuOpen(*m_app); }))
                return false;
        }
        return TransferDriver::reopenPicker(*m_app, TransferDriver::intraBank) && m_app->waitUntilQuiet()
            && LoginDriver::alerts().isEmpty();
    }

    // Opens the menu and its company list where they are closed, and taps the company of the row.
    bool tapGroup(MenuViewController *menu, int row)
    {
        if (!menuOpen())
            return false;
        if (!menu->accessGroupList())
            clickSwitcher(menu);
        TableView *list = menu->accessGroupList();
        if (!list)
            return false;
        const QRect rect = list->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
        return true;
    }

    // A change the bank answers: the header names the company, nothing is told.
    bool switchTo(MenuViewController *menu, int row, const QString &company)
    {
        return tapGroup(menu, row) && AppFixture::waitFor([&] { return menu->header()->accountType() == company; })
            && m_app->waitUntilQuiet() && LoginDriver::waitForNoLoader() && LoginDriver::alerts().isEmpty();
    }

    // A change whose answer is lost as the fault says, the bank's accounts not to be had: no company is named.
    bool loseASwitch(MenuViewController *menu, int row, const SandboxFault &fault)
    {
        const int sent = m_app->requestsTo(switchPath);
        m_app->server().setFault("POST", switchPath, fault);
        m_app->server().setFault("GET", accountsPath, {.dropConnection = true});
        return tapGroup(menu, row) && AppFixture::waitFor([&] { return m_app->requestsTo(switchPath) == sent + 1; })
            && AppFixture::waitFor(
                   [menu] { return menu->header()->accountType() == NVLocalized("Outcome.AccessGroup.Unknown"); })
            && AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader();
    }

private Q_SLOTS:
    void twoLostSwitchesNameTheCompanyInForceOnce_data()
    {
        QTest::addColumn<bool>("transferScreenFirst");
        QTest::newRow("the menu asks the bank again") << false;
        QTest::newRow("a transfer screen lists the accounts first") << true;
    }
    void twoLostSwitchesNameTheCompanyInForceOnce()
    {
        QFETCH(bool, transferScreenFirst);
        QVERIFY(logInWithMenu(*m_app, joao, joaoPassword));
        bool loaded = false;
        session()->accounts().populate([&](bool, const Error &) { loaded = true; });
        QVERIFY(AppFixture::waitFor([&] { return loaded; }));
        QVERIFY(menuOpen());
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QVERIFY(switchTo(menu, 1, pescas));
        QVERIFY(AppFixture::waitFor([menu] { return rowTitles(menu).contains(pescasItem); }));

        // Tecnomar: the bank switches, its reply lost and its accounts not to be had; then Pescas, lost before it
        // reached the bank. The bank holds Tecnomar.
        QVERIFY(loseASwitch(menu, 0, {.dropReply = true}));
        QVERIFY(loseASwitch(menu, 1, {.dropConnection = true}));
        QVERIFY(LoginDriver::alerts().isEmpty());
        const QString told = NVLocalized("Outcome.AccessGroup.NotTaken.Msg").arg(tecnomar);
        QVERIFY(!told.contains(QStringLiteral("%1")));

        if (transferScreenFirst) {
            // The menu's own question of the bank waits unanswered: the transfer screen's list tells first.
            const int asked = m_app->requestsTo(accountsPath, "GET");
            m_app->server().setFault("POST", switchPath, {});
            m_app->server().setFault("GET", accountsPath, {.hold = true});
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(accountsPath, "GET") > asked; }));
            m_app->server().setFault("GET", accountsPath, {});
            QVERIFY(menuOpen());
            QVERIFY(tapRow(menu, QStringLiteral("MENU_TRANSFERS")));
            QVERIFY(AppFixture::waitFor([&] { return rowOf(menu, TransferDriver::intraBank) >= 0; }));
            QVERIFY(tapRow(menu, TransferDriver::intraBank));
        } else {
            // The menu left open.
            QVERIFY(menuOpen());
            m_app->server().clearFaults();
        }
        QVERIFY(AppFixture::waitFor([&] {
            const QList<AlertView *> shown = LoginDriver::alerts();
            return !shown.isEmpty() && LoginDriver::alertTexts(shown.constLast()).contains(told);
        }));
        QCOMPARE(menu->header()->accountType(), tecnomar);
        // The menu's own question is answered only now.
        m_app->server().clearFaults();
        QCOMPARE(LoginDriver::toldAlerts(), (QStringList{NVLocalized("ERROR"), told}));
        QCOMPARE(session()->record()->selectedCompanyIndex, qint64(0));
        QVERIFY(AppFixture::waitFor([] { return MenuDriver::sessionAccountIds() == tecnomarAccounts; }));
        // The menu shows Tecnomar's items, open as it was or not, and its company list is closed, its arrow down.
        QVERIFY(AppFixture::waitFor([menu] {
            return !rowTitles(menu).isEmpty() && !rowTitles(menu).contains(pescasItem)
                && rowTitles(menu).contains(QStringLiteral("MENU_TRANSFERS"));
        }));
        QCOMPARE(isMenuOpen(*m_app), !transferScreenFirst);
        QVERIFY(!menu->accessGroupList());
        QVERIFY(!menu->isGroupArrowTurned());
        QVERIFY(AppFixture::waitFor([menu] { return menu->header()->topArrowImageView()->angle() == 0.0; }));
        QVERIFY(saveScreenshot(m_app->window(),
                               transferScreenFirst ? QStringLiteral("menu-two-lost-switches-told")
                                                   : QStringLiteral("menu-two-lost-switches-open")));

        // Told once: not again after OK, nor at the next screen, nor after later changes the bank answers.
        LoginDriver::dismissAlerts();
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(transferScreenTellsNothing());
        QVERIFY(menuOpen());
        clickSwitcher(menu);
        QVERIFY(menu->accessGroupList());
        QVERIFY(menu->isGroupArrowTurned());
        auto *first =
            qobject_cast<AccessGroupCell *>(menu->accessGroupList()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(first && first->isCellSelected());
        QVERIFY(switchTo(menu, 1, pescas));
        QVERIFY(transferScreenTellsNothing());
        QVERIFY(switchTo(menu, 0, tecnomar));
        QVERIFY2(transferScreenTellsNothing(), qPrintable(LoginDriver::toldAlerts().join('|')));
    }
};

NORVIK_TEST_MAIN(TestMenuLostSwitches)
} // namespace TestMenuLostSwitchesScope
#include "TestMenuLostSwitches.moc"
