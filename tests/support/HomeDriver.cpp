/*
 * Finds the home screen through the container that a login presents: its front navigation stack,
 * then the screen on top, with null when a link is missing. Logging in and opening a new home both
 * end in waitForHome, so the caller gets a screen that has finished loading.
 */
#include "support/HomeDriver.h"

#include "app/base/NVEmptyView.h"
#include "app/home/HomeLastMovsCell.h"
#include "app/home/HomeViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/requests/profile/AccountGroupChangeService.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "support/AppFixture.h"
#include "support/CallOutcome.h"
#include "support/LoginDriver.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"

#include <QTest>

namespace {

NavigationController *frontStack(AppFixture &app)
{
    RootViewController *root = LoginDriver::container(app);
    return root ? qobject_cast<NavigationController *>(root->frontViewController()) : nullptr;
}

} // namespace

HomeViewController *HomeDriver::homeScreen(AppFixture &app)
{
    NavigationController *front = frontStack(app);
    return front ? qobject_cast<HomeViewController *>(front->topViewController()) : nullptr;
}

bool HomeDriver::waitForHome(AppFixture &app)
{
    return AppFixture::waitFor([&] {
        HomeViewController *home = homeScreen(app);
        // The empty view ends the wait as loaded data does, so a true answer does not by itself
        // mean that home() is set.
        return home && (home->home() || home->homeEmptyView()->isVisible()) && !LoginDriver::hasLoader();
    });
}

bool HomeDriver::logInToHome(AppFixture &app, const QString &user, const QString &password, bool rememberMe)
{
    return LoginDriver::logIn(app, user, password, rememberMe, LoginDriver::Entry::Pasted) && waitForHome(app);
}

bool HomeDriver::chooseCurrency(HomeViewController *home, const QString &currency)
{
    ZELUIButtonWIthTableView *button = home->currencyBtn();
    const int row = int(button->tableData().indexOf(currency));
    // The row is looked up before the list opens, so an unknown currency (row -1) or a hidden
    // button gives false without a click.
    if (!button->isVisible() || row < 0)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    TableView *list = button->tableView();
    if (!list)
        return false;
    const QRect rect = list->rectForRowAtIndexPath(IndexPath(0, row));
    // The click goes to the viewport, the part of a scroll area that takes the mouse. The choice
    // counts as made when the button has no list any more.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    return button->tableView() == nullptr;
}

HomeLastMovsCell *HomeDriver::movementCell(HomeViewController *home, int row)
{
    return qobject_cast<HomeLastMovsCell *>(home->movementsTableView()->cellForRowAtIndexPath(IndexPath(0, row)));
}

bool HomeDriver::switchAccessGroup(const QString &groupId)
{
    return callThrough(std::make_shared<AccountGroupChangeService>(groupId)).successes() == 1;
}

HomeViewController *HomeDriver::openNewHome(AppFixture &app)
{
    NavigationController *front = frontStack(app);
    if (!front)
        return nullptr;
    // Kept only to compare addresses: replacing the stack may delete this screen, so it must not
    // be used after that.
    ViewController *previous = front->topViewController();
    front->setViewControllers({StoryboardNorvik::instantiateViewController(ScreenId::homeViewController)}, false);
    if (!waitForHome(app) || homeScreen(app) == previous)
        return nullptr;
    return homeScreen(app);
}

void HomeDriver::serveDashboard(AppFixture &app, const QJsonObject &dashboard)
{
    // The dashboard is wrapped in the sandbox's own "ok" envelope, and the fault then repeats that
    // envelope's status, content type and body.
    const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(), dashboard);
    app.server().setFault("GET", QStringLiteral("home"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}
