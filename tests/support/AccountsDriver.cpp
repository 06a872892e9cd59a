/*
 * Plays a customer's clicks on the accounts screens of the test window and tells whether the app
 * got where it should. A step that does not come about ends in false, null or -1, not in a failed
 * assertion, so the calling test decides what that means. The functions that wait poll the app's
 * visible state through AppFixture::waitFor, then most let LoginDriver::waitForNoLoader see the
 * loading through. For the picker, cardIds() sets the order, cardOf() turns an account id into a
 * position in it, and clickCard() clicks that position.
 */
#include "support/AccountsDriver.h"

#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolButton>

bool AccountsDriver::logInAsMaria(AppFixture &app)
{
    return MenuDriver::logInWithMenu(app, DemoCustomers::maria, DemoCustomers::mariaPassword)
        && LoginDriver::waitForNoLoader();
}

GenericViewController *AccountsDriver::openFromMenu(AppFixture &app, const QStringList &rowKeys)
{
    // Taken before the first click, as arrival is told by a change of the front screen. A leaf
    // that leaves the same screen object in front therefore runs into the wait's end and gives
    // null.
    ViewController *before = MenuDriver::frontScreen(app);
    if (!MenuDriver::openMenu(app))
        return nullptr;
    for (const QString &key : rowKeys) {
        if (!MenuDriver::tapRow(MenuDriver::menu(app), key))
            return nullptr;
    }
    const bool arrived = AppFixture::waitFor([&app, before] {
        ViewController *front = MenuDriver::frontScreen(app);
        return front && front != before && !MenuDriver::isMenuOpen(app);
    });
    if (!arrived || !LoginDriver::waitForNoLoader())
        return nullptr;
    // Asked for again after the loader has gone, so a screen that took the front meanwhile is the
    // one returned; null when it is no GenericViewController.
    return qobject_cast<GenericViewController *>(MenuDriver::frontScreen(app));
}

AccountSelectorViewController *AccountsDriver::openPicker(AppFixture &app, QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    AccountSelectorViewController *picker = nullptr;
    // Each poll overwrites picker, so after a failed wait it may still hold one that never became
    // visible; the result is therefore chosen by shown, not by the pointer.
    const bool shown = AppFixture::waitFor([&app, &picker] {
        picker = qobject_cast<AccountSelectorViewController *>(MenuDriver::frontScreen(app));
        return picker && picker->isVisible();
    });
    return shown && LoginDriver::waitForNoLoader() ? picker : nullptr;
}

QStringList AccountsDriver::cardIds(AccountSelectorViewController *picker)
{
    QStringList ids;
    for (const auto &account : picker->accounts())
        ids.append(account->accountId);
    return ids;
}

int AccountsDriver::cardOf(AccountSelectorViewController *picker, const QString &accountId)
{
    return int(cardIds(picker).indexOf(accountId));
}

void AccountsDriver::clickCard(AccountSelectorViewController *picker, int item)
{
    CollectionView *list = picker->collectionView();
    const IndexPath indexPath = IndexPath::forItem(item, 0);
    list->scrollToItemAtIndexPath(indexPath, ListView::ScrollPosition::None);
    const QRect rect = list->rectForItemAtIndexPath(indexPath);
    // The rect is in the list's content coordinates and the click in the viewport's, hence the
    // subtraction: a card centred at y 900 in a list scrolled by 700 is clicked at y 200. The
    // offset has to be read after the scrolling above.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
}

bool AccountsDriver::chooseAccount(AppFixture &app, AccountSelectorViewController *picker, const QString &accountId)
{
    const int item = cardOf(picker, accountId);
    if (item < 0)
        return false;
    // The choice may destroy the picker while the wait still runs. The guard turns null then,
    // which counts as having left, where a plain pointer would dangle.
    QPointer<AccountSelectorViewController> guard(picker);
    clickCard(picker, item);
    return AppFixture::waitFor([&app, guard] { return guard.isNull() || MenuDriver::frontScreen(app) != guard; });
}

bool AccountsDriver::clickBack(ViewController *screen)
{
    NavigationController *stack = screen->navigationController();
    if (!stack)
        return false;
    // The back button is the bar's one button without an action of its own.
    for (QToolButton *button : stack->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && !button->defaultAction() && button->toolTip().isEmpty()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

bool AccountsDriver::clickBarItem(ViewController *screen, QAction *action)
{
    NavigationController *stack = screen->navigationController();
    if (!stack || !action)
        return false;
    for (QToolButton *button : stack->navigationBar()->findChildren<QToolButton *>()) {
        // An action without a tooltip matches nothing: its empty text would otherwise equal that
        // of the back button, which clickBack() knows by its empty tooltip.
        if (button->isVisible() && !action->toolTip().isEmpty() && button->toolTip() == action->toolTip()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

bool AccountsDriver::switchGroup(AppFixture &app, int row)
{
    if (!MenuDriver::openMenu(app))
        return false;
    if (!MenuDriver::tapAccessGroup(MenuDriver::menu(app), row))
        return false;
    // The session is fetched at each poll, since it may be null or another one during the switch.
    // The index alone is not enough, as menu and accounts may fill later; a group without accounts
    // ends in false.
    return AppFixture::waitFor([row] {
               Session *session = SessionCalls::shared()->session();
               return session && session->record()->selectedCompanyIndex == row && !session->menu().items().isEmpty()
                   && !session->accounts().list().isEmpty();
           })
        && LoginDriver::waitForNoLoader();
}

bool AccountsDriver::showAndHideKeyboard(AppFixture &app, const std::function<bool()> &whileShown,
                                         const std::function<bool()> &afterwards)
{
    // A screen may answer only once the keyboard has shown: whileShown is asked after that, or a screen that keeps
    // its layout would pass before it had heard of the keyboard.
    QObject listener;
    bool shown = false;
    NotificationCenter::defaultCenter()->addObserver(
        &listener, KeyboardObserver::didShowNotification,
        [&shown](const NotificationCenter::Notification &) { shown = true; });
    // In a window 800 high the keyboard's top edge lies at 584, and it spans the full width.
    const QRectF keyboard(0, app.window()->height() - 216, app.window()->width(), 216);
    KeyboardObserver::shared()->keyboardChanged(true, keyboard);
    if (!AppFixture::waitFor([&shown] { return shown; }) || !AppFixture::waitFor(whileShown))
        return false;
    KeyboardObserver::shared()->keyboardChanged(false, keyboard);
    return AppFixture::waitFor(afterwards);
}
