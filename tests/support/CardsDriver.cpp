/*
 * Drives the card list, its cancellation form and its movements screens through clicks, then polls
 * until the expected screen appears. openFromMenu gives the list that the tile functions take;
 * openCancellation and openMovements start from a tile, and openDetail from a movement row. The
 * list's screens are looked up on its outermost container, the detail on the movements screen
 * itself. Both pickers are worked by the same helper, choose, once their input view has been
 * opened by a click.
 */
#include "support/CardsDriver.h"

#include "app/base/NVEmptyView.h"
#include "features/accounts/MovementCell.h"
#include "features/cards/cells/CardCell.h"
#include "features/cards/cells/CardStackView.h"
#include "features/cards/cells/CardSummaryView.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PickerView.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The visible part of a closed tile.
constexpr int tapY = 30;

void choose(InputView *input, int row, bool done)
{
    if (!input)
        return;
    auto *picker = qobject_cast<PickerView *>(input->contentView());
    // The row is clicked only when it differs from the current selection; Done or Cancel is
    // clicked in either case. The row must exist in the list, since its item is used for the click
    // position.
    if (picker && row != picker->selectedRow()) {
        auto *list = picker->findChild<QListWidget *>();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QTest::mouseClick(done ? input->doneButton() : input->cancelButton(), Qt::LeftButton);
}

} // namespace

CardListViewController *CardsDriver::listScreen(AppFixture &app)
{
    return qobject_cast<CardListViewController *>(MenuDriver::frontScreen(app));
}

ViewController *CardsDriver::presentedScreen(CardListViewController *list)
{
    // The list's outermost container presents.
    ViewController *outer = list;
    // Climbs the parents to the top: for a list inside a navigation container inside a root, the
    // root is asked for what it presents.
    while (outer->parentViewController())
        outer = outer->parentViewController();
    return outer->presentedViewController();
}

CardListViewController *CardsDriver::openFromMenu(AppFixture &app, const QString &entryKey)
{
    if (!MenuDriver::openMenu(app))
        return nullptr;
    MenuViewController *menu = MenuDriver::menu(app);
    // The order matters: the entry has a row to tap only once its group has opened, so the row is
    // awaited between the two taps. The first step that fails ends the chain.
    if (!MenuDriver::tapRow(menu, QStringLiteral("MENU_CHECKSCARDS"))
        || !AppFixture::waitFor([menu, entryKey] { return MenuDriver::rowOf(menu, entryKey) >= 0; })
        || !MenuDriver::tapRow(menu, entryKey))
        return nullptr;
    // A finished load lets the empty state show, whatever the outcome.
    const bool loaded = AppFixture::waitFor([&app] {
        CardListViewController *list = listScreen(app);
        // The menu must have closed and the loader gone as well, so that the clicks that follow
        // reach the list.
        return list && !MenuDriver::isMenuOpen(app) && list->shouldShowEmptyDataset() && !LoginDriver::hasLoader();
    });
    return loaded ? listScreen(app) : nullptr;
}

CardListViewController *CardsDriver::logInAndOpen(AppFixture &app, const QString &user, const QString &password)
{
    return MenuDriver::logInWithMenu(app, user, password) ? openFromMenu(app) : nullptr;
}

CardCell *CardsDriver::tile(CardListViewController *list, int index)
{
    // An index outside the list gives null. The functions below that click a tile use the pointer
    // unchecked, so they need an index that exists.
    return list->stackView()->cells().value(index);
}

void CardsDriver::tapTile(CardListViewController *list, int index)
{
    CardCell *cell = tile(list, index);
    // The click lands halfway across and 30 pixels down: a tile 300 wide is hit at (150, 30),
    // whatever its height.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, tapY));
}

CancelCardViewController *CardsDriver::openCancellation(CardListViewController *list, int index)
{
    QTest::mouseClick(tile(list, index)->cancelBtn(), Qt::LeftButton);
    CancelCardViewController *form = nullptr;
    // Each poll assigns the form anew, so after a timeout it is null and can be returned without
    // looking at the wait's result.
    AppFixture::waitFor([&] { return (form = presented<CancelCardViewController>(list)) != nullptr; });
    return form;
}

CardMovementsViewController *CardsDriver::openMovements(CardListViewController *list, int index)
{
    QTest::mouseClick(tile(list, index)->movBtn(), Qt::LeftButton);
    CardMovementsViewController *screen = nullptr;
    AppFixture::waitFor([&] { return (screen = presented<CardMovementsViewController>(list)) != nullptr; });
    return screen;
}

MovementCell *CardsDriver::movementRow(CardMovementsViewController *screen, int row)
{
    TableView *table = screen->tableView();
    // Scrolling comes first because the table is then asked for the cell on show; openDetail
    // passes on the null it gets when there is none.
    table->scrollToRowAtIndexPath(IndexPath(0, row), TableView::ScrollPosition::None);
    return qobject_cast<MovementCell *>(table->cellForRowAtIndexPath(IndexPath(0, row)));
}

CardMovementsDetailViewController *CardsDriver::openDetail(CardMovementsViewController *screen, int row)
{
    MovementCell *cell = movementRow(screen, row);
    if (!cell)
        return nullptr;
    QTest::mouseClick(cell->rightView(), Qt::LeftButton);
    CardMovementsDetailViewController *detail = nullptr;
    AppFixture::waitFor([&] {
        return (detail = qobject_cast<CardMovementsDetailViewController *>(screen->presentedViewController()));
    });
    return detail;
}

void CardsDriver::pickCard(CardScreen *screen, int row, bool done)
{
    // This click has to come before choose, which does nothing when the screen has no picker input
    // view.
    QTest::mouseClick(screen->summaryView(), Qt::LeftButton);
    choose(screen->pickerInputView(), row, done);
}

void CardsDriver::pickReason(CancelCardViewController *form, int row)
{
    QTest::mouseClick(form->motiveBtn(), Qt::LeftButton);
    choose(form->pickerInputView(), row, true);
}

bool CardsDriver::close(ViewController *screen)
{
    // The guarded pointer becomes null when the screen is destroyed, so the wait ends on its
    // deletion, not on its being hidden. The plain pointer must not be used after a successful
    // close.
    QPointer<ViewController> shown(screen);
    screen->navigationItem()->leftBarButtonItems().constFirst()->trigger();
    return AppFixture::waitFor([shown] { return !shown; });
}
