/*
 * Finds the side menu and the front stack through the container that LoginDriver gives, and turns
 * menu steps into triggers and mouse clicks. The lookups start again from the fixture on each call
 * and give null when a link in the chain is absent, so callers test the result. Rows are addressed
 * by title key: rowOf() finds the index, cellOf() scrolls to it and tapRow() clicks it.
 */
#include "support/MenuDriver.h"

#include "app/menu/MenuCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/AccountsCache.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

MenuViewController *MenuDriver::menu(AppFixture &app)
{
    RootViewController *container = LoginDriver::container(app);
    return container ? qobject_cast<MenuViewController *>(container->rearViewController()) : nullptr;
}

NavigationController *MenuDriver::frontStack(AppFixture &app)
{
    RootViewController *container = LoginDriver::container(app);
    return container ? qobject_cast<NavigationController *>(container->frontViewController()) : nullptr;
}

ViewController *MenuDriver::frontScreen(AppFixture &app)
{
    NavigationController *stack = frontStack(app);
    return stack ? stack->topViewController() : nullptr;
}

bool MenuDriver::logInWithMenu(AppFixture &app, const QString &user, const QString &password)
{
    // A failed login ends this without the second wait. The session is tested before its menu is
    // read because the condition is polled, possibly before there is a session.
    return LoginDriver::logIn(app, user, password, false, LoginDriver::Entry::Pasted) && AppFixture::waitFor([] {
               return SessionCalls::shared()->session() && !SessionCalls::shared()->session()->menu().items().isEmpty();
           });
}

bool MenuDriver::isMenuOpen(AppFixture &app)
{
    RootViewController *container = LoginDriver::container(app);
    return container && container->frontViewPosition() == RevealViewController::FrontViewPosition::Right;
}

bool MenuDriver::openMenu(AppFixture &app)
{
    ViewController *front = frontScreen(app);
    // The front screen takes its place in the container once it has appeared.
    if (!front || !AppFixture::waitFor([front] { return !front->navigationItem()->leftBarButtonItems().isEmpty(); }))
        return false;
    // The button's action is triggered directly, not clicked; the container's front view position
    // then tells whether the menu has opened.
    front->navigationItem()->leftBarButtonItems().constFirst()->trigger();
    return AppFixture::waitFor([&app] { return isMenuOpen(app); });
}

QStringList MenuDriver::rowTitles(MenuViewController *menu)
{
    QStringList titles;
    for (const NVMenuWrapper::Ptr &item : menu->items())
        titles.append(item->title());
    return titles;
}

int MenuDriver::rowOf(MenuViewController *menu, const QString &titleKey)
{
    // The first row wins if a key appears twice.
    return int(rowTitles(menu).indexOf(titleKey));
}

MenuCell *MenuDriver::cellOf(MenuViewController *menu, const QString &titleKey)
{
    const int row = rowOf(menu, titleKey);
    if (row < 0)
        return nullptr;
    const IndexPath indexPath = IndexPath::forItem(row, 0);
    menu->collectionView()->scrollToItemAtIndexPath(indexPath, ListView::ScrollPosition::None);
    return qobject_cast<MenuCell *>(menu->collectionView()->cellForItemAtIndexPath(indexPath));
}

bool MenuDriver::tapRow(MenuViewController *menu, const QString &titleKey)
{
    // Called for its scrolling as well as for the null test: the click below goes to a point in
    // the viewport, so the row has to be brought into view first.
    if (!cellOf(menu, titleKey))
        return false;
    CollectionView *list = menu->collectionView();
    const QRect rect = list->rectForItemAtIndexPath(IndexPath::forItem(rowOf(menu, titleKey), 0));
    // The rectangle is in content coordinates, so the scroll offset is taken off: a row centred at
    // y 500 in a list scrolled by 300 is clicked at y 200.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    return true;
}

bool MenuDriver::tapAccessGroup(MenuViewController *menu, int row)
{
    QTest::mouseClick(menu->header()->profileBtn(), Qt::LeftButton);
    // Asked for straight after the click with no wait, so a list that is not there yet counts as
    // not opened.
    TableView *list = menu->accessGroupList();
    if (!list)
        return false;
    const QRect rect = list->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    return true;
}

QStringList MenuDriver::sessionAccountIds()
{
    QStringList ids;
    // Call this while a session is running, as session() is dereferenced here.
    for (const auto &account : SessionCalls::shared()->session()->accounts().list())
        ids.append(account->accountId);
    return ids;
}
