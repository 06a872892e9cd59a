#pragma once

#include <QString>
#include <QStringList>

class AppFixture;
class MenuCell;
class MenuViewController;
class NavigationController;
class ViewController;

// Drives the side menu of the app fixture's reveal container as a customer would: the front screen's menu
// button and clicks on rows.
namespace MenuDriver {

// The side menu of the container presented after login; null without one.
MenuViewController *menu(AppFixture &app);
// The container's front navigation stack and the screen on top of it.
NavigationController *frontStack(AppFixture &app);
ViewController *frontScreen(AppFixture &app);

// Logs in with user name and password, pasted (LoginDriver::Entry), and waits until the session's menu has arrived.
bool logInWithMenu(AppFixture &app, const QString &user, const QString &password);
// The front screen's menu button, then waits for the menu to be open; false when it did not open.
bool openMenu(AppFixture &app);
bool isMenuOpen(AppFixture &app);

// The title keys of the rows shown, in order.
QStringList rowTitles(MenuViewController *menu);
// The row of the item with that title key, or -1.
int rowOf(MenuViewController *menu, const QString &titleKey);
MenuCell *cellOf(MenuViewController *menu, const QString &titleKey);
// Clicks the row of the item with that title key; false when there is none.
bool tapRow(MenuViewController *menu, const QString &titleKey);
// Opens the header's list of access groups and clicks the group's row; false when the list did not open.
bool tapAccessGroup(MenuViewController *menu, int row);

// The identifiers of the accounts the running session holds, as the bank listed them for its group.
QStringList sessionAccountIds();

} // namespace MenuDriver
