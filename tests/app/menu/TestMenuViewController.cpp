/*
 * Drives the side menu through the running app after a demo login and checks its rows, highlight,
 * countdown, badges, header buttons and loading. A test logs in against the sandbox server, opens
 * the menu through the drivers, taps rows or header buttons, then reads back the cells, the front
 * screen's stack, the alerts and the server's request counts. The expected rows come from one
 * top-level list, with a parent's children spliced in by a helper. Server faults have to be set
 * before the step whose request they should hit, and results that arrive later are waited for
 * before they are compared.
 */
#include "app/base/ZELLoaderView.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "app/menu/MenuCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/Mivra.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "app/shell/UserImageReceiver.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestMenuViewControllerScope {

using namespace MenuDriver;

// A screen that notes, as it loads, which menu item opened it.
class SelectedItemProbe : public ViewController
{
public:
    // The pointer is borrowed: the caller's variable has to be alive when the screen loads.
    explicit SelectedItemProbe(qint64 *seen) : m_seen(seen) {}

protected:
    // Reads the chosen item while the screen loads, not later, so it shows whether the menu had
    // set its selection before it brought the screen in. It writes -1 when there is no reveal
    // controller, when the rear controller is not the menu, or when nothing is chosen.
    void viewDidLoad() override
    {
        RevealViewController *reveal = revealViewController();
        // The menu is reached through the container, so the probe has to be placed in it before
        // its view loads; otherwise the result is -1.
        auto *menu = reveal ? dynamic_cast<MenuViewController *>(reveal->rearViewController()) : nullptr;
        *m_seen = menu && menu->selectedItem() ? menu->selectedItem()->identifier() : -1;
    }
    // The test opens the menu again while the probe is in front, so the probe sets up its bar
    // through the app's shared helper.
    void viewDidAppear(bool) override { Mivra::setupNavigationBar(this); }

private:
    qint64 *m_seen;
};

// Order matters here: the tests compare the whole list with the rows shown, and withChildren finds
// its insertion point by position in it.
const QStringList mariasTopLevel{
    "MENU_HOME",        "MENU_POSITION",  "MENU_ACCOUNTS", "MENU_TRANSFERS", "MENU_PAYMENTS",
    "MENU_CHECKSCARDS", "MENU_FINANCING", "MENU_OTHERS",   "MENU_PROFILE",   "MENU_INSURANCE",
};
const QStringList accountsChildren{
    "MENU_ACCOUNTS_DETAILS", "MENU_ACCOUNTS_NIB",     "MENU_ACCOUNTS_MOVEMENTS",
    "MENU_ACCOUNTS_BALANCE", "MENU_ACCOUNTS_HISTORY", "MENU_EXTRACTS",
};
const QStringList transfersChildren{
    "MENU_TRANSFERS_SAMEBANK",
    "MENU_TRANSFERS_OTHERBANK",
    "MENU_TRANSFERS_SCHEDULING",
    "MENU_TRANSFERS_BENEFICIARIES",
};

// The top-level rows with the children inserted after their parent.
QStringList withChildren(const QString &parent, const QStringList &children)
{
    // Works on a copy, so the shared constant stays as it is for the next data row.
    QStringList rows = mariasTopLevel;
    // For MENU_ACCOUNTS the index is 2, so its six children go in at 3 to 8 and MENU_TRANSFERS
    // moves from 3 to 9, sixteen rows in all. The parent must be a top-level title: for an unknown
    // one indexOf gives -1 and the children would land at the front.
    const int at = int(rows.indexOf(parent)) + 1;
    for (int i = 0; i < children.size(); ++i)
        rows.insert(at + i, children.at(i));
    return rows;
}

// The running session; null without one.
Session *session()
{
    return SessionCalls::shared()->session();
}

// The side menu after a real login: its tree, expansion, choosing items, the header and the exit.
class TestMenuViewController : public AppTestCase
{
    Q_OBJECT

    MenuViewController *loggedInMenu()
    {
        // A failed login or a menu that does not open gives null instead of a failed check,
        // because QVERIFY returns without a value and cannot stand in a function that returns a
        // pointer. Callers therefore verify the result before they use it.
        if (!logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword) || !openMenu(*m_app))
            return nullptr;
        return menu(*m_app);
    }

    // The alerts showing that say "Logged Out".
    static int loggedOutCount()
    {
        // An alert adds 1 when one of its texts equals the localized words in full, so an expiry
        // alert with other texts beside it is not counted.
        int alerts = 0;
        for (AlertView *alert : LoginDriver::alerts())
            alerts += LoginDriver::alertTexts(alert).contains(NVLocalized("Logged Out"));
        return alerts;
    }

    // The class of the screen the factory makes for the identifier.
    static QByteArray screenClass(const QString &identifier)
    {
        std::unique_ptr<ViewController> screen(StoryboardNorvik::instantiateViewController(identifier));
        return screen->metaObject()->className();
    }

private Q_SLOTS:
    void afterLoginTheMenuShowsTheStandInsTree()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        QCOMPARE(rowTitles(menu), mariasTopLevel);
        MenuCell *home = cellOf(menu, QStringLiteral("MENU_HOME"));
        QVERIFY(home);
        // This comparison alone would also pass if the lookup handed back the key for a missing
        // translation; the next check, that the text differs from the key, rules that out.
        QCOMPARE(home->menuLabel()->text(), NVLocalized("MENU_HOME"));
        QVERIFY(home->menuLabel()->text() != QStringLiteral("MENU_HOME"));
        QCOMPARE(cellOf(menu, QStringLiteral("MENU_ACCOUNTS"))->cellArrow()->image(),
                 imageNamed(QStringLiteral("arrow_down")));
        // MENU_HOME is a leaf, so its arrow is hidden, while a closed parent such as MENU_ACCOUNTS
        // shows the downward one.
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->cellArrow()->isHidden());
    }

    void aTapOnTheStripBesideTheMenuClosesIt_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("loading");
        QTest::newRow("beside the bar") << 22 << false;
        QTest::newRow("beside the screen") << Window::phoneHeight / 2 << false;
        QTest::newRow("beside the screen, its loader over it") << Window::phoneHeight / 2 << true;
    }
    // The tap comes to the window, as a finger's does: what lies on the strip takes it. Home's loader, while only
    // its dashboard loads, covers the screen (the strip dimmed) and not the lock over it.
    void aTapOnTheStripBesideTheMenuClosesIt()
    {
        QFETCH(int, y);
        QFETCH(bool, loading);
        // The delay has to be in place before the login, since home asks for its dashboard once it
        // comes to the front. Five seconds keep the loader up while the menu opens and the strip
        // is tapped.
        if (loading)
            m_app->server().setFault("GET", QStringLiteral("home"), {.delayMs = 5000});
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        // Looked up afresh at each call, because the loader comes and goes during the test; null
        // means none is showing.
        const auto loader = [] {
            return qobject_cast<const ZELLoaderView *>(View::viewWithTag(Window::keyWindow(), ZELLoaderView::tag));
        };
        // Finding a loader by its tag is not enough: one that holds the whole window is a
        // different state from the one tested, so the wait goes on until a loader is there that
        // does not.
        if (loading)
            QVERIFY(AppFixture::waitFor([&] { return loader() && !loader()->holdsWindow(); }));
        else
            QVERIFY(LoginDriver::waitForNoLoader());
        Window *window = m_app->window();
        // A point 40 pixels in from the right edge, where the front screen still shows beside the
        // open menu.
        const QPoint strip(window->width() - 40, y);
        // A widget has no window handle until its native window exists, and the click below needs
        // one.
        QVERIFY(window->windowHandle());
        if (loading)
            QVERIFY(saveScreenshot(window, QStringLiteral("menu-open-over-a-loading-screen")));

        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, strip);

        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        // The tap may do no more than close the menu: home is still in front and nothing was
        // pushed on its stack.
        QVERIFY(qobject_cast<HomeViewController *>(frontScreen(*m_app)));
        QCOMPARE(frontStack(*m_app)->viewControllers().size(), 1);
        // The loader still covers home, now whole again.
        QCOMPARE(loader() != nullptr, loading);
    }

    // The rows show that one parent at most is open at a time. The taps are made in order, and the
    // expected list is what is left after the last one.
    void expansion_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expanded");

        QTest::newRow("a parent opens its children")
            << QStringList{"MENU_ACCOUNTS"} << withChildren("MENU_ACCOUNTS", accountsChildren) << "MENU_ACCOUNTS";
        // The empty name matches neither parent, so both arrows are expected to point down.
        QTest::newRow("the open parent again closes them")
            << QStringList{"MENU_ACCOUNTS", "MENU_ACCOUNTS"} << mariasTopLevel << "";
        QTest::newRow("a parent below replaces them")
            << QStringList{"MENU_ACCOUNTS", "MENU_TRANSFERS"} << withChildren("MENU_TRANSFERS", transfersChildren)
            << "MENU_TRANSFERS";
        // The first tap opens children below the second parent, so that parent has not moved when
        // it is tapped; in the row before, MENU_TRANSFERS has been pushed down by six rows.
        QTest::newRow("a parent above replaces them")
            << QStringList{"MENU_TRANSFERS", "MENU_ACCOUNTS"} << withChildren("MENU_ACCOUNTS", accountsChildren)
            << "MENU_ACCOUNTS";
        QTest::newRow("three parents in turn") << QStringList{"MENU_ACCOUNTS", "MENU_TRANSFERS", "MENU_ACCOUNTS"}
                                               << withChildren("MENU_ACCOUNTS", accountsChildren) << "MENU_ACCOUNTS";
    }

    void expansion()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, rows);
        QFETCH(QString, expanded);

        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        for (const QString &title : taps)
            QVERIFY(tapRow(menu, title));

        QCOMPARE(rowTitles(menu), rows);
        // The titles come from the test driver; this asks the collection view itself, so a list
        // that changed without the view being told is caught.
        QCOMPARE(menu->collectionView()->numberOfItemsInSection(0), rows.size());
        // Tapping a parent opens or closes its children and leaves the menu open, unlike tapping a
        // leaf that has a screen.
        QVERIFY(isMenuOpen(*m_app));
        for (const QString &parent : {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_TRANSFERS")}) {
            const QImage arrow =
                imageNamed(parent == expanded ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down"));
            QCOMPARE(cellOf(menu, parent)->cellArrow()->image(), arrow);
        }
    }

    void choosingALeafOpensItsScreenWithTheItemSelected()
    {
        // Starts at 0, which is neither the probe's -1 nor the expected 71, so a screen that was
        // not loaded at all can be told from one that loaded with no item chosen.
        qint64 seen = 0;
        // Replaces what the factory makes for this identifier. It has to come before the tap,
        // which is what creates the screen.
        StoryboardNorvik::registerScreen(ScreenId::accMovementsListViewController,
                                         [&seen] { return new SelectedItemProbe(&seen); });
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        QVERIFY(tapRow(menu, QStringLiteral("MENU_ACCOUNTS")));
        QVERIFY(tapRow(menu, QStringLiteral("MENU_ACCOUNTS_MOVEMENTS")));

        // Holds only if the item was chosen before its screen loaded. Choosing it afterwards would
        // have let the probe record the earlier selection or -1.
        QCOMPARE(seen, qint64(71));
        QCOMPARE(menu->selectedItem()->identifier(), qint64(71));
        // The chosen screen becomes the root of the front stack and is not pushed over home, so
        // the stack holds one controller.
        QCOMPARE(frontStack(*m_app)->viewControllers().size(), 1);
        // The probe has no Q_OBJECT macro, so qobject_cast cannot be used on it.
        QVERIFY(dynamic_cast<SelectedItemProbe *>(frontScreen(*m_app)));
        QCOMPARE(frontScreen(*m_app)->title(), NVLocalized("MENU_ACCOUNTS_MOVEMENTS"));
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        // A chosen child leaves its parent open; both show as chosen.
        QCOMPARE(rowTitles(menu), withChildren("MENU_ACCOUNTS", accountsChildren));
        QVERIFY(cellOf(menu, QStringLiteral("MENU_ACCOUNTS_MOVEMENTS"))->isSelectedLook());
        QCOMPARE(cellOf(menu, QStringLiteral("MENU_ACCOUNTS_MOVEMENTS"))->cellArrow()->image(),
                 imageNamed(QStringLiteral("arrow_rigth")));
        QVERIFY(cellOf(menu, QStringLiteral("MENU_ACCOUNTS"))->isSelectedLook());
        // The highlight moves: home, chosen after the login, must lose it.
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());

        // A top-level leaf closes the open children.
        QVERIFY(openMenu(*m_app));
        QVERIFY(tapRow(menu, QStringLiteral("MENU_HOME")));
        QCOMPARE(rowTitles(menu), mariasTopLevel);
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_ACCOUNTS"))->isSelectedLook());
    }

    // A screen opened another way than by its item (home's messages shortcut, the header's messages button) moves
    // the highlight to its item.
    void theHighlightFollowsAScreenOpenedAnotherWay()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        // Choosing home closes the menu and settles which screen is in front, so the front screen
        // is fetched after this and not before.
        QVERIFY(tapRow(menu, QStringLiteral("MENU_HOME")));
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        auto *home = qobject_cast<HomeViewController *>(frontScreen(*m_app));
        QVERIFY(home);
        QTest::mouseClick(home->messagesBtn(), Qt::LeftButton);
        // The shortcut pushes the messages list over home, which makes two controllers. The menu
        // took no part in that, so its highlight has to come from the screen in front.
        QVERIFY(AppFixture::waitFor([&] { return frontStack(*m_app)->viewControllers().size() == 2; }));

        // Over the pushed list the bar has a back button: the menu comes by sliding the front aside.
        menu->revealViewController()->toggle(false);
        QVERIFY(AppFixture::waitFor([&] { return isMenuOpen(*m_app); }));
        QVERIFY(menu->selectedItem());
        // The item is recognised by its action, which equals the identifier of the screen that was
        // opened.
        QCOMPARE(menu->selectedItem()->action(), ScreenId::messagesListViewController);
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        // The check reads the top-level row: a parent looks chosen when an item under it is, as
        // MENU_ACCOUNTS does for its movements item.
        QVERIFY(cellOf(menu, QStringLiteral("MENU_OTHERS"))->isSelectedLook());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-highlight-follows-messages")));

        // Back on home, home's item again.
        QVERIFY(tapRow(menu, QStringLiteral("MENU_HOME")));
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        QVERIFY(openMenu(*m_app));
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_OTHERS"))->isSelectedLook());

        // The second way to the same screen, from the menu's own header. This button also has to
        // close the menu, so that is waited for before the menu is opened again.
        QTest::mouseClick(menu->header()->messagesBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        QVERIFY(openMenu(*m_app));
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        QVERIFY(cellOf(menu, QStringLiteral("MENU_OTHERS"))->isSelectedLook());
    }

    void anItemWithoutAScreenSaysSoAndStays()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        // Fixes the starting point, so that the same check at the end shows the highlight stayed
        // and did not arrive with the tap.
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        // A QPointer turns null if home is deleted. A plain pointer could still compare equal to a
        // new screen made at the same address.
        const QPointer<ViewController> before = frontScreen(*m_app);
        QVERIFY(tapRow(menu, QStringLiteral("MENU_INSURANCE")));

        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // Compares the complete list of texts, so an extra line in the alert fails as well as a
        // wrong one.
        QCOMPARE(LoginDriver::alertTexts(alert),
                 QStringList({"Norvik", "Esta opção ainda não está disponível na aplicação."}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-item-unavailable")));
        alert->dismissWithClickedButtonIndex(0, false);
        // Nothing opened: the same home in front, still the chosen item, and the menu still open.
        QVERIFY(before);
        QCOMPARE(frontScreen(*m_app), before.data());
        QVERIFY(isMenuOpen(*m_app));
        QVERIFY(cellOf(menu, QStringLiteral("MENU_HOME"))->isSelectedLook());
        QVERIFY(!cellOf(menu, QStringLiteral("MENU_INSURANCE"))->isSelectedLook());
    }

    // Minutes are the total, with no hours and no leading zeros: 245 is 4 times 60 plus 5, shown
    // as 4m5s, and 4503 is 75 times 60 plus 3, shown as 75m3s. Negative values are shown as zero.
    // One second left raises no alert; zero and below raise one.
    void countdown_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("loggedOutAlerts");

        QTest::newRow("245") << qint64(245) << "4m5s" << 0;
        QTest::newRow("an hour: total minutes, no alert") << qint64(3600) << "60m0s" << 0;
        QTest::newRow("75 minutes") << qint64(4503) << "75m3s" << 0;
        QTest::newRow("1") << qint64(1) << "0m1s" << 0;
        QTest::newRow("0") << qint64(0) << "0m0s" << 1;
        QTest::newRow("-15") << qint64(-15) << "0m0s" << 1;
    }

    void countdown()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        QFETCH(int, loggedOutAlerts);

        QVERIFY(logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Checks the formatting by itself first, so a failure here is told apart from one in the
        // path from the bank's figure to the label.
        QCOMPARE(MenuViewController::countdownText(seconds), shown);
        // Set before the menu opens, so the label is filled from this figure when it is read
        // below.
        QVERIFY(m_app->secondsLeftFromTheBank(seconds));
        QVERIFY(openMenu(*m_app));

        MenuViewController *menu = MenuDriver::menu(*m_app);
        QCOMPARE(menu->header()->expiresInInfoLabel()->text(), NVLocalized("SESSION_EXPIRES"));
        QCOMPARE(menu->header()->expiresInLabel()->text(), shown);
        // Lets the app settle before counting, so that an alert that should not come, or a second
        // one, has had its time to show.
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(loggedOutCount(), loggedOutAlerts);
    }

    // With the menu open, the countdown running out shows the expiry alert and "Logged Out"; a session the bank
    // ends (a 401 to the menu's load as the menu opens) is told by the expiry alert alone, also once the menu's
    // countdown would have run out, and after its OK.
    void loggedOutOnlyWhenTheCountdownRunsOut_data()
    {
        QTest::addColumn<bool>("endedByTheBank");
        QTest::newRow("the countdown runs out") << false;
        QTest::newRow("the bank ends the session") << true;
    }
    void loggedOutOnlyWhenTheCountdownRunsOut()
    {
        QFETCH(bool, endedByTheBank);
        if (endedByTheBank) {
            // Every try of the login's menu fails, so that opening the menu loads it again.
            m_app->server().setFault("GET", QStringLiteral("menu"), {.status = 500});
            QVERIFY(LoginDriver::logIn(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
            // The login's load of the menu gives up after six requests. Waiting for all of them,
            // and then for quiet, keeps the 401 set below from being spent on one of those tries;
            // it is left for the load that opening the menu starts.
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("menu")) == 6; }));
            QVERIFY(m_app->waitUntilQuiet());
            m_app->server().setFault("GET", QStringLiteral("menu"),
                                     {.status = 401,
                                      .contentType = QByteArray("application/json"),
                                      .body = QByteArray(R"({"code":"invalid_token_for_channel","message":"Sessão )"
                                                         R"(terminada no banco."})")});
        } else {
            QVERIFY(logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        }
        // The countdown runs out as the bank says none are left; a session the bank ends stops it before.
        if (!endedByTheBank)
            QVERIFY(m_app->secondsLeftFromTheBank(0));
        QVERIFY(openMenu(*m_app));
        // Guarded because confirming the session's end destroys the menu, and the last checks wait
        // for this pointer to become null.
        QPointer<MenuViewController> menu = MenuDriver::menu(*m_app);
        QVERIFY(menu);

        const QStringList told = LoginDriver::sessionEndTold(*m_app);
        // The bank's words where it ended the session, the app's own where the countdown ran out.
        QVERIFY(told.contains(endedByTheBank ? QStringLiteral("Sessão terminada no banco.")
                                             : NVLocalized("Session.Expired.Msg")));
        if (!endedByTheBank) {
            // Waits for at least one and counts after things are quiet. Waiting for exactly one
            // would be satisfied before a second alert had the chance to appear.
            QVERIFY(AppFixture::waitFor([] { return loggedOutCount() > 0; }));
            QVERIFY(m_app->waitUntilQuiet());
            QCOMPARE(loggedOutCount(), 1);
            return;
        }
        // The seconds the countdown had left go by, and the menu's countdown ticks again.
        m_app->clock()->beat(5);
        // The label is emptied so that text in it again proves a new tick; the old text would have
        // met the wait at once.
        menu->header()->expiresInLabel()->clear();
        QVERIFY(AppFixture::waitFor([&] { return !menu->header()->expiresInLabel()->text().isEmpty(); }));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(loggedOutCount(), 0);
        // Counts alerts of every kind, so the expiry alert must be the only one, whatever a
        // further one might say.
        QCOMPARE(LoginDriver::alerts().size(), 1);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-session-ended-by-the-bank")));
        QVERIFY(LoginDriver::confirmSessionEnd(*m_app));
        QVERIFY(LoginDriver::loginScreen(*m_app));
        // The menu has gone with its countdown: nothing more comes over the login screen.
        QVERIFY(AppFixture::waitFor([&] { return !menu; }));
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    void exitLogsOutAndShowsTheLoginScreen()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        // Forgets the requests made so far, so that the count of one below belongs to the exit
        // button alone.
        m_app->sandbox().server().clearJournal();

        QTest::mouseClick(menu->header()->exitBtn(), Qt::LeftButton);

        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("authentication")) == 1; }));
        QCOMPARE(m_app->sandbox().last(QStringLiteral("authentication")).method, QByteArray("DELETE"));
        // The container goes some time after the request is sent, so its absence is waited for;
        // the login screen and the missing session are checked after that.
        QVERIFY(AppFixture::waitFor([&] { return !LoginDriver::container(*m_app); }));
        QVERIFY(LoginDriver::loginScreen(*m_app));
        QVERIFY(!session());
    }

    // The two customers cover both cases of a badge: a counter above zero shows it, and the second
    // customer's zero messages hide it.
    void badgesShowTheLoginCounters_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint64>("messages");
        QTest::addColumn<qint64>("alerts");

        QTest::newRow("maria") << DemoCustomers::maria << DemoCustomers::mariaPassword << qint64(2) << qint64(1);
        QTest::newRow("joao") << "joao.machava"
                              << "Empresa2024" << qint64(0) << qint64(3);
    }

    void badgesShowTheLoginCounters()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(qint64, messages);
        QFETCH(qint64, alerts);

        QVERIFY(logInWithMenu(*m_app, user, password));
        QVERIFY(openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QCOMPARE(menu->messagesBadge()->badgeValue(), messages);
        // In Qt a widget counts as visible only while its ancestors are shown, so this holds only
        // with the menu already open.
        QCOMPARE(menu->messagesBadge()->isVisible(), messages > 0);
        QCOMPARE(menu->alertsBadge()->badgeValue(), alerts);
        QCOMPARE(menu->alertsBadge()->isVisible(), alerts > 0);
        QCOMPARE(menu->alertsBadge()->badgeColor(), BrandPalette::badgeYellow());
        // The button is disabled for both customers although both have alerts: the badge informs,
        // and its counter does not enable the button.
        QVERIFY(!menu->header()->alertsBtn()->isEnabled());
    }

    void theDisabledAlertsButtonLooksDisabled()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        QPushButton *alerts = menu->header()->alertsBtn();
        QVERIFY(!alerts->isEnabled());
        QVERIFY(saveScreenshot(menu->header(), QStringLiteral("menu-header-alerts-disabled")));
        // How far its picture stands out from the green behind it, disabled and then enabled.
        const auto contrast = [menu, alerts] {
            // Grabs the button's area from the header, not the button by itself, so the header's
            // background is in the picture and can be measured against.
            const QImage shot = menu->header()->grab(alerts->geometry()).toImage();
            const QColor behind = BrandPalette::brandGreen();
            qint64 sum = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor pixel = shot.pixelColor(x, y);
                    // A pixel of exactly the background colour adds 0; one that is off by 10 in
                    // red and 5 in blue adds 15. The total grows with both the size of the drawing
                    // and how strongly it stands out.
                    sum += qAbs(pixel.red() - behind.red()) + qAbs(pixel.green() - behind.green())
                        + qAbs(pixel.blue() - behind.blue());
                }
            }
            return sum;
        };
        const qint64 disabled = contrast();
        // Enabled just long enough for the second measurement of the same area, then put back as
        // the menu had it.
        alerts->setEnabled(true);
        const qint64 enabled = contrast();
        alerts->setEnabled(false);
        // Disabled has to show less than half the contrast of enabled: 40 against 100 passes, 50
        // against 100 does not. An enabled button that drew nothing would fail too, since the
        // total would be 0.
        QVERIFY2(disabled * 2 < enabled, qPrintable(QStringLiteral("%1 vs %2").arg(disabled).arg(enabled)));
    }

    void aMenuWhoseTriesAllFailedLoadsWhenTheMenuOpens()
    {
        m_app->server().setFault("GET", QStringLiteral("menu"), {.status = 500});
        QVERIFY(LoginDriver::logIn(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("menu")) == 6; }));
        // The sixth request being sent does not mean the load has ended. The fault stays until it
        // has, so that none of the login's own tries can succeed.
        QVERIFY(AppFixture::waitFor([] { return session() && !session()->menu().isLoading(); }));
        m_app->server().clearFaults();

        QVERIFY(openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        // Until then one blank item, which opens home.
        QCOMPARE(rowTitles(menu), QStringList{QString()});
        // Opening the menu starts the load again, and this time it succeeds with the seventh
        // request.
        QVERIFY(AppFixture::waitFor([] { return session() && !session()->menu().items().isEmpty(); }));
        QCOMPARE(m_app->requestsTo(QStringLiteral("menu")), 7);

        // The items have arrived, but the row still found is the blank one: the open menu keeps
        // its rows, and the new ones show the next time it opens.
        QVERIFY(tapRow(menu, QString()));
        QVERIFY(AppFixture::waitFor([&] { return !isMenuOpen(*m_app); }));
        QVERIFY(openMenu(*m_app));
        QCOMPARE(rowTitles(menu), mariasTopLevel);
        // Still seven: once the items are there, opening the menu does not ask the bank again.
        QCOMPARE(m_app->requestsTo(QStringLiteral("menu")), 7);
    }

    void aLoadUnderWayIsNotStartedTwice()
    {
        // Long enough for the login to finish and the menu to open while the first answer is still
        // on its way.
        m_app->server().setFault("GET", QStringLiteral("menu"), {.delayMs = 300});
        QVERIFY(LoginDriver::logIn(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        // The premise of the test: without a load under way here, the single request counted at
        // the end would prove nothing.
        QVERIFY(session()->menu().isLoading());

        QVERIFY(openMenu(*m_app));
        QVERIFY(AppFixture::waitFor([] { return session() && !session()->menu().items().isEmpty(); }));
        QCOMPARE(m_app->requestsTo(QStringLiteral("menu")), 1);
    }

    void updateUserImageShowsTheSessionsPicture()
    {
        MenuViewController *menu = loggedInMenu();
        QVERIFY(menu);
        // Goes through the container and the interface, the way a caller that does not know the
        // menu's class would reach it.
        auto *receiver = dynamic_cast<UserImageReceiver *>(LoginDriver::container(*m_app)->rearViewController());
        QVERIFY(receiver);
        const QPoint middle(MenuHeaderView::photoSide / 2, MenuHeaderView::photoSide / 2);
        // Kept before any picture is set, to compare with after the picture is taken away again.
        const QRgb empty = menu->header()->photo()->pixmap().toImage().pixel(middle);

        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        session()->keepProfilePicture(red);
        // Keeping the picture in the session and showing it are separate steps: the receiver is
        // told to update, and the header then shows what the session holds.
        receiver->updateUserImage();
        QCOMPARE(QColor(menu->header()->photo()->pixmap().toImage().pixel(middle)), QColor(Qt::red));

        // A null image stands for no picture, and the header has to return to what it showed at
        // the start rather than keep the red one.
        session()->keepProfilePicture(QImage());
        receiver->updateUserImage();
        QCOMPARE(menu->header()->photo()->pixmap().toImage().pixel(middle), empty);
    }
};

NORVIK_TEST_MAIN(TestMenuViewController)
} // namespace TestMenuViewControllerScope
#include "TestMenuViewController.moc"
