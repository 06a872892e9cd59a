#include "app/base/NVEmptyView.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/dashboard/DashboardWrapper.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/messages/cells/AlertsCell.h"
#include "features/messages/cells/NVPubView.h"
#include "features/messages/screens/AlertsViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/PageControl.h"
#include "platform/views/PagingScrollView.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace TestAlertsViewControllerScope {

using namespace MessagesDriver;

// Home hands over maria's unread alerts: the screen shows them before the server's whole list arrives.
const QString dashboardFirstAlert = QStringLiteral("Crédito de 48.500,00 MZN na Conta à Ordem.");

// Sends a press, four evenly spaced moves and a release, so the widget sees a gradual drag and not
// a jump. From x 300 to 150, step 2 gives 300 - 150 * 2 / 4 = 225, and step 4 lands exactly on the
// end point.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(widget, from + (to - from) * step / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// The alerts screen from home's alerts button, against the stand-in bank: the dashboard's rows at once, the
// server's list, the alert marked read, the failure and empty views, the banner and its dots.
class TestAlertsViewController : public AppTestCase
{
    Q_OBJECT

    // Whether each row looks unread (its mark and bold text), each scrolled into view.
    static QList<bool> shownUnread(AlertsViewController *screen)
    {
        // An empty list doubles as the failure result: a missing cell, or a mark or font that
        // disagrees with the cell's own state, returns no rows at all. A comparison with a
        // non-empty expected list then fails.
        QList<bool> shown;
        for (int row = 0; row < screen->alerts().size(); ++row) {
            // forRow takes the row first, while the two-argument IndexPath constructor used
            // elsewhere takes the section first.
            const IndexPath path = IndexPath::forRow(row, 0);
            screen->tableView()->scrollToRowAtIndexPath(path, ListView::ScrollPosition::Bottom);
            auto *cell = qobject_cast<AlertsCell *>(screen->tableView()->cellForRowAtIndexPath(path));
            // The mark and the bold font are checked separately against the same flag, so a row
            // that updates just one of them is caught.
            if (!cell || cell->unreadImageView()->isVisible() != cell->isUnread()
                || cell->descriptionLabel()->font().bold() != cell->isUnread())
                return {};
            shown.append(cell->isUnread());
        }
        return shown;
    }

    // Returns once the screen exists, not once its list has loaded, so callers wait for the loader
    // before looking at server data. It returns null when the login or the opening fails, hence
    // the check after each call.
    AlertsViewController *openFromHome(const QString &user, const QString &password)
    {
        if (!HomeDriver::logInToHome(*m_app, user, password))
            return nullptr;
        QTest::mouseClick(HomeDriver::homeScreen(*m_app)->alertBtn(), Qt::LeftButton);
        if (!AppFixture::waitFor([this] { return alertsScreen(*m_app) != nullptr; }))
            return nullptr;
        return alertsScreen(*m_app);
    }

private Q_SLOTS:
    void showsTheDashboardsRowsThenTheServersAndMarksTheNewOnesOnce()
    {
        // The 600 ms delay keeps the server's list away long enough to see the rows handed over by
        // home. Without it the first checks could already meet the four server rows.
        m_app->server().setFault("GET", QStringLiteral("alerts"), {.delayMs = 600});
        AlertsViewController *screen = openFromHome(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QCOMPARE(screen->title(), QStringLiteral("Alertas"));
        QVERIFY(!screen->alerts().isEmpty());
        QCOMPARE(screen->alerts().constFirst()->alertDescription, dashboardFirstAlert);
        m_app->server().clearJournal();
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->alerts().size(), 4);
        // A different first row proves that the server's list replaced the earlier rows and was
        // not appended to them.
        QCOMPARE(screen->alerts().constFirst()->alertDescription,
                 QStringLiteral("Saldo da Conta à Ordem abaixo de 10.000,00 MZN."));
        QVERIFY(!screen->nvEmptyView()->isVisible());
        auto *cell = qobject_cast<AlertsCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->descriptionLabel()->textFormat(), Qt::PlainText);
        // The mark goes out on its own after the list has arrived, so the end of the loader does
        // not prove it was sent. Hence the wait.
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(QStringLiteral("alerts/5")) == 1; }));
        // Taking the last journal entry relies on the mark being the latest request; a request
        // sent after it would break the checks below.
        const SandboxRequest marked = m_app->server().journal().constLast();
        QCOMPARE(marked.method, QByteArray("PUT"));
        QCOMPARE(marked.query.value(QStringLiteral("status")), QStringLiteral("READ"));
        QCOMPARE(m_app->requestsTo(QStringLiteral("alerts/alertTypes")), 0);
        // Her other alerts were read before: only the new one is marked.
        QCOMPARE(m_app->requestsTo(QStringLiteral("alerts/1")), 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("alerts-list")));

        // A retry loads again but marks nothing more.
        screen->getAlerts();
        QVERIFY(LoginDriver::waitForNoLoader());
        // Two requests: the first load and this retry. The count for alert 5 stays at one, so a
        // reload does not send its mark again.
        QCOMPARE(m_app->requestsTo(QStringLiteral("alerts")), 2);
        QCOMPARE(m_app->requestsTo(QStringLiteral("alerts/5")), 1);
    }

    void theListMarksTheNewOnesAndTheBadgesFollowTheRead_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // One flag per row in list order. The length of this list is also the expected number of
        // alerts.
        QTest::addColumn<QList<bool>>("unreadRows");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("maria: alert 5 her one new alert")
            << DemoCustomers::maria << DemoCustomers::mariaPassword << QList<bool>{false, false, false, true} << 1 << 0;
        QTest::newRow("joao: 5, 6 and 7 shown new, then all read")
            << DemoCustomers::joao << DemoCustomers::joaoPassword << QList<bool>{true, true, true} << 3 << 0;
    }
    void theListMarksTheNewOnesAndTheBadgesFollowTheRead()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QList<bool>, unreadRows);
        QFETCH(int, before);
        QFETCH(int, after);
        AlertsViewController *screen = openFromHome(user, password);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->alerts().size(), unreadRows.size());
        // The new ones, and only they, are marked.
        for (int row = 0; row < unreadRows.size(); ++row) {
            QCOMPARE(screen->alerts().at(row)->isUnread(), unreadRows.at(row));
            const QString path = QStringLiteral("alerts/") + screen->alerts().at(row)->identifer;
            // The flag doubles as the expected request count: true becomes 1 and false becomes 0.
            // For a row already read the wait ends at once, provided no mark was sent for it.
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(path) == int(unreadRows.at(row)); }));
        }
        // A mark counts as a request before its reply has been handled, so the session's count may
        // lag behind. The rows and badges are checked only after it reaches the final value. The
        // session pointer is tested on each poll.
        QVERIFY(AppFixture::waitFor([&] {
            return SessionCalls::shared()->session() && SessionCalls::shared()->session()->unreadAlerts() == after;
        }));
        // Once marked, every row looks read, those shown before the mark and those scrolled to after it.
        QCOMPARE(shownUnread(screen), QList<bool>(unreadRows.size(), false));
        // Reading the rows scrolled the list down to its last one; going back to the top puts the
        // banner in the picture again.
        screen->tableView()->setContentOffset(QPoint(0, 0));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("alerts-unread-%1").arg(user)));

        QVERIFY(MessagesDriver::goBack(*m_app));
        HomeViewController *home = HomeDriver::homeScreen(*m_app);
        QVERIFY(home);
        QVERIFY(before != after);
        QCOMPARE(int(home->alertsBadge()->badgeValue()), after);
        // A badge at zero has to be hidden, not shown with a 0.
        QCOMPARE(home->alertsBadge()->isVisible(), after > 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-alerts-read-%1").arg(user)));
        QVERIFY(MenuDriver::openMenu(*m_app));
        MenuViewController *menu = MenuDriver::menu(*m_app);
        // The menu has a badge of its own, so it is checked separately from the one on home.
        QCOMPARE(int(menu->alertsBadge()->badgeValue()), after);
        QCOMPARE(menu->alertsBadge()->isVisible(), after > 0);
    }

    // A mark the bank did not take leaves the alert looking unread, and counted so.
    void aMarkNotTakenLeavesTheRowUnread()
    {
        // The pattern covers the mark of any alert, while loading the list still works. Only the
        // marking fails.
        m_app->server().setFault("PUT", QStringLiteral("alerts/{id}"), {.status = 503});
        AlertsViewController *screen = openFromHome(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(QStringLiteral("alerts/5")) == 1; }));
        // The request being counted says nothing about its reply. The failure must have been
        // handled before the row and the count can be trusted to have stayed as they were.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(shownUnread(screen), (QList<bool>{false, false, false, true}));
        QCOMPARE(SessionCalls::shared()->session()->unreadAlerts(), 1);
    }

    void aFailedLoadKeepsTheRowsAndShowsTheServersMessage()
    {
        // The message carries tags on purpose: the label has to show them as typed characters,
        // which the comparison and the plain text format check together.
        m_app->server().setFault("GET", QStringLiteral("alerts"), serverError("Alertas <b>indisponíveis</b>."));
        AlertsViewController *screen = openFromHome(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!screen->alerts().isEmpty());
        QCOMPARE(screen->alerts().constFirst()->alertDescription, dashboardFirstAlert);
        QVERIFY(screen->nvEmptyView()->isVisible());
        QCOMPARE(screen->nvEmptyView()->emptyLabel()->text(), QStringLiteral("Alertas <b>indisponíveis</b>."));
        QCOMPARE(screen->nvEmptyView()->emptyLabel()->textFormat(), Qt::PlainText);
        QVERIFY(screen->nvEmptyView()->emptyButton()->isVisible());
        // The rows on screen still come from home, and a failed load must not mark any of them as
        // read.
        QCOMPARE(m_app->requestsTo(QStringLiteral("alerts/5")), 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("alerts-failure")));

        // The fault has to go before the click, or the retry would fail in the same way.
        m_app->server().clearFaults();
        QTest::mouseClick(screen->nvEmptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(screen->alerts().size(), 4);
        QVERIFY(!screen->nvEmptyView()->isVisible());
    }

    void noAlertsShowTheEmptyViewWithoutRetry()
    {
        AlertsViewController *screen = openFromHome(DemoCustomers::ana, DemoCustomers::anaPassword);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(screen->nvEmptyView()->isVisible());
        QCOMPARE(screen->nvEmptyView()->emptyLabel()->text(), QStringLiteral("Não tem alertas."));
        // An empty list is a valid answer, so there is nothing to retry. The button belongs to the
        // failed load only.
        QVERIFY(!screen->nvEmptyView()->emptyButton()->isVisible());
        QVERIFY(!screen->nvEmptyView()->emptyImageView()->pixmap().isNull());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("alerts-empty")));
    }

    void bannerHeightFollowsTheDisplay_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("banner");
        QTest::newRow("667") << 667 << 200;
        // The taller display gets the same 200 as 667, so the banner does not grow in proportion
        // to the height.
        QTest::newRow("736") << 736 << 200;
        QTest::newRow("568") << 568 << 160;
    }

    void bannerHeightFollowsTheDisplay()
    {
        QFETCH(int, display);
        QFETCH(int, banner);
        // The window is resized before the screen is built, because the banner takes its height
        // from the display when the view loads.
        m_app->window()->setFixedSize(Window::phoneWidth, display);
        QCOMPARE(AlertsViewController::bannerHeight(), banner);
        // This screen is never pushed onto the app's navigation, so its view has to be loaded by
        // hand, and the test deletes it itself.
        auto *screen = new AlertsViewController(AppFixture::calls());
        screen->loadViewIfNeeded();
        QCOMPARE(screen->tableView()->tableHeaderView()->height(), banner);
        // With a banner of 200 the dots sit at x 187 - 50 = 137 (375 / 2 drops the half) and y
        // 160. Being 50 tall, they reach 10 past the banner's lower edge.
        QCOMPARE(screen->pageControl()->geometry(), QRect(375 / 2 - 50, banner - 40, 100, 50));
        // Three pages side by side, each as wide as the window.
        QCOMPARE(screen->pubView()->width(), 3 * 375);
        delete screen;
        // The window belongs to the app and not to this screen, so its usual size is put back for
        // whatever uses it next.
        m_app->window()->setFixedSize(Window::phoneWidth, Window::phoneHeight);
    }

    void swipingTheBannerMovesTheDotAndSnaps()
    {
        AlertsViewController *screen = openFromHome(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        PagingScrollView *banner = screen->scrollView();
        // In a Qt scroll area the viewport receives the mouse events, so the drags are aimed at it
        // and not at the banner itself.
        QWidget *pages = banner->viewport();
        QCOMPARE(screen->pageControl()->currentPage(), 0);
        // Half a page: back to the first.
        drag(pages, QPoint(300, 100), QPoint(150, 100));
        // The drag covers 150 of 375, which is less than the 187.5 that makes half a page, so the
        // banner returns to 0.
        QCOMPARE(banner->contentOffsetX(), 0);
        QCOMPARE(screen->pageControl()->currentPage(), 0);
        // Past half: the next page.
        drag(pages, QPoint(330, 100), QPoint(100, 100));
        // This drag covers 230, beyond 187.5, and the banner settles on exactly one page width,
        // not where the mouse let go.
        QCOMPARE(banner->contentOffsetX(), 375);
        QCOMPARE(screen->pageControl()->currentPage(), 1);
    }

    void dotsShowOnlyWithTheListAtRest()
    {
        AlertsViewController *screen = openFromHome(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        // Four rows under the banner do not fill the window: more rows to scroll.
        QList<std::shared_ptr<AlertWrapper>> many;
        for (int i = 0; i < 20; ++i) {
            auto alert = std::make_shared<AlertWrapper>();
            alert->alertDescription = QStringLiteral("Alerta %1").arg(i);
            many.append(alert);
        }
        // The new alerts replace the loaded ones, and the table is told to reload so that its
        // scroll range grows with them.
        screen->setAlerts(many);
        screen->tableView()->reloadData();
        // Two points are enough to count as scrolled. The dots are hidden through their opacity,
        // so visibility would not show the change.
        screen->tableView()->setContentOffset(QPoint(0, 2));
        QCOMPARE(ViewEffect::alpha(screen->pageControl()), 0.0);
        screen->tableView()->setContentOffset(QPoint(0, 0));
        QCOMPARE(ViewEffect::alpha(screen->pageControl()), 1.0);
    }
};

NORVIK_TEST_MAIN(TestAlertsViewController)
} // namespace TestAlertsViewControllerScope
#include "TestAlertsViewController.moc"
