#pragma once

#include "app/base/GenericViewController.h"
#include "support/AppFixture.h"
#include "support/MenuDriver.h"

#include <QString>
#include <QStringList>

#include <functional>

class AccountSelectorViewController;
class QAction;
class QWidget;

// Drives the accounts screens of the app fixture as a customer would: a screen opened from its menu leaf, the
// account picker opened by a button and a card chosen in it.
namespace AccountsDriver {

// Logs the private customer in through the menu and waits until no loader covers the window; false when either
// did not come.
bool logInAsMaria(AppFixture &app);

// Opens the menu and clicks the rows of the title keys in turn (groups, then the leaf); then waits until the
// front screen is the leaf's and no loader covers the window. The screen, or null.
GenericViewController *openFromMenu(AppFixture &app, const QStringList &rowKeys);
template <class Screen>
Screen *openScreen(AppFixture &app, const QStringList &rowKeys)
{
    if (!openFromMenu(app, rowKeys))
        return nullptr;
    auto *screen = qobject_cast<Screen *>(MenuDriver::frontScreen(app));
    return screen && AppFixture::waitFor([screen] { return screen->isVisible(); }) ? screen : nullptr;
}
// Logs the private customer in and opens the screen from its menu leaf; the screen, or null.
template <class Screen>
Screen *openAsMaria(AppFixture &app, const QStringList &rowKeys)
{
    return logInAsMaria(app) ? openScreen<Screen>(app, rowKeys) : nullptr;
}

// Clicks the button and waits for the picker on top of the front stack, with no loader; the picker, or null.
AccountSelectorViewController *openPicker(AppFixture &app, QWidget *button);
// The card of the account in the picker, -1 when it shows none.
int cardOf(AccountSelectorViewController *picker, const QString &accountId);
// The account ids of the cards, in order.
QStringList cardIds(AccountSelectorViewController *picker);
// Clicks the card of that position.
void clickCard(AccountSelectorViewController *picker, int item);
// Clicks the bar button of the action on the screen's bar; false when it does not show.
bool clickBarItem(ViewController *screen, QAction *action);
// Clicks the back button of the screen's bar; false when it shows none.
bool clickBack(ViewController *screen);
// Opens the menu, switches to the customer's access group of that row and waits until its menu and accounts
// have loaded; false when they did not.
bool switchGroup(AppFixture &app, int row);
// Clicks the account's card and waits until the picker has left; false when it did not.
bool chooseAccount(AppFixture &app, AccountSelectorViewController *picker, const QString &accountId);
// Shows a phone's keyboard (216 points high) at the foot of the window and, once it has shown, waits until whileShown
// holds; then hides it and waits until afterwards holds. False when any of these did not come.
bool showAndHideKeyboard(AppFixture &app, const std::function<bool()> &whileShown,
                         const std::function<bool()> &afterwards);

} // namespace AccountsDriver
