/*
 * Works the approvals screen by mouse clicks: reaches it through login and side menu, finds groups
 * and operations, and presses the step, menu and alert buttons. Cells are looked up by scrolling
 * the list to each candidate and asking for its cell, so even the functions that merely find
 * something may move the list. The screen nests two lists: an outer one with a section per group,
 * and inside the open group's body an inner one with the operation cards. A cell pointer is best
 * used at once, as the next lookup scrolls again.
 */
#include "support/ApprovalsDriver.h"

#include "app/shared/FloatingMenuButton.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/ApprovalsToastView.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/PendingOperationHeaderCell.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "support/AppFixture.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

OperationAprovalViewController *openFromMenu(AppFixture &app)
{
    if (!MenuDriver::openMenu(app))
        return nullptr;
    MenuViewController *menu = MenuDriver::menu(app);
    // The approvals row is waited for after its group is tapped, as it may not be in the menu
    // until the group has unfolded.
    if (!MenuDriver::tapRow(menu, QStringLiteral("MENU_PAYMENTS"))
        || !AppFixture::waitFor([menu] { return MenuDriver::rowOf(menu, QStringLiteral("MENU_APPROVALS")) >= 0; })
        || !MenuDriver::tapRow(menu, QStringLiteral("MENU_APPROVALS")))
        return nullptr;
    OperationAprovalViewController *screen = nullptr;
    if (!AppFixture::waitFor([&] {
            screen = qobject_cast<OperationAprovalViewController *>(MenuDriver::frontScreen(app));
            return screen && screen->isVisible();
        }))
        return nullptr;
    return ApprovalsDriver::waitForList(screen) ? screen : nullptr;
}

// Scrolls the list so that the item is wholly on screen (or its top is), and answers its cell.
CollectionViewCell *bringOnScreen(CollectionView *list, const IndexPath &indexPath)
{
    const QRect rect = list->rectForItemAtIndexPath(indexPath);
    const int viewport = list->viewport()->height();
    QPoint offset = list->contentOffset();
    // With a viewport of 600 at offset 0, an item from 700 to 899 gives 899 - 600 + 1 = 300, which
    // puts its last pixel on the viewport's last row. An item taller than the viewport is aligned
    // by its top instead. The clamp below keeps items near the start from giving a negative
    // offset.
    if (rect.top() < offset.y() || rect.bottom() > offset.y() + viewport)
        offset.setY(rect.height() > viewport ? rect.top() : rect.bottom() - viewport + 1);
    list->setContentOffset(QPoint(0, qMax(0, offset.y())));
    // Lets the list act on the new offset before it is asked for the cell.
    QCoreApplication::processEvents();
    return list->cellForItemAtIndexPath(indexPath);
}

// Compares the account with the header's text stripped of its spaces, so the account must be
// passed without any. Each section's header is scrolled to in turn, which leaves the list at the
// match, or at the last section when the answer is -1.
int sectionOf(OperationAprovalViewController *screen, const QString &account)
{
    CollectionView *list = screen->collectionView();
    for (int section = 0; section < list->numberOfSections(); ++section) {
        auto *header = qobject_cast<PendingOperationHeaderCell *>(bringOnScreen(list, IndexPath(section, 0)));
        if (header && header->labelSourceAccount()->text().remove(u' ') == account)
            return section;
    }
    return -1;
}

} // namespace

OperationAprovalViewController *ApprovalsDriver::open(AppFixture &app)
{
    if (!MenuDriver::logInWithMenu(app, DemoCustomers::joao, DemoCustomers::joaoPassword))
        return nullptr;
    return openFromMenu(app);
}

OperationAprovalViewController *ApprovalsDriver::openForGroup(AppFixture &app, const QString &groupId)
{
    if (!MenuDriver::logInWithMenu(app, DemoCustomers::joao, DemoCustomers::joaoPassword)
        || !HomeDriver::switchAccessGroup(groupId))
        return nullptr;
    // The menu is opened after the switch, so the screen is made for the new group and not for the
    // one the login chose.
    return openFromMenu(app);
}

bool ApprovalsDriver::waitForList(OperationAprovalViewController *screen)
{
    // An empty list alone proves nothing, as it may not have loaded yet; without groups, the empty
    // state has to show.
    return AppFixture::waitFor([screen] {
        return !LoginDriver::hasLoader()
            && (screen->collectionView()->numberOfSections() > 0 || screen->collectionView()->isEmptyDataSetVisible());
    });
}

PendingOperationHeaderCell *ApprovalsDriver::header(OperationAprovalViewController *screen, const QString &account)
{
    const int section = sectionOf(screen, account);
    return section < 0
        ? nullptr
        : qobject_cast<PendingOperationHeaderCell *>(bringOnScreen(screen->collectionView(), IndexPath(section, 0)));
}

PendingOperationContentCell *ApprovalsDriver::body(OperationAprovalViewController *screen)
{
    CollectionView *list = screen->collectionView();
    for (int section = 0; section < list->numberOfSections(); ++section) {
        // The open group is known by its two items, the header at 0 and the body at 1. The first
        // such section wins, which may be the wrong one while groups are changing over.
        if (list->numberOfItemsInSection(section) == 2)
            return qobject_cast<PendingOperationContentCell *>(bringOnScreen(list, IndexPath(section, 1)));
    }
    return nullptr;
}

bool ApprovalsDriver::tapHeader(OperationAprovalViewController *screen, const QString &account)
{
    PendingOperationHeaderCell *cell = header(screen, account);
    if (!cell)
        return false;
    // The cell's geometry is used as viewport coordinates as it stands, unlike the rects of
    // rectForItemAtIndexPath(), which need the scroll offset taken off.
    QTest::mouseClick(screen->collectionView()->viewport(), Qt::LeftButton, {}, cell->geometry().center());
    return true;
}

// Walks the cards in section 1 of the inner list, scrolling the outer list to each one until a
// cell carries the operation's id. Null when no group is open or no card matches.
SubOperationContentCell *ApprovalsDriver::card(OperationAprovalViewController *screen, const QString &operationId)
{
    PendingOperationContentCell *open = body(screen);
    if (!open)
        return nullptr;
    CollectionView *inner = open->collection();
    CollectionView *list = screen->collectionView();
    const IndexPath bodyPath = list->indexPathForCell(open);
    for (int item = 0; item < inner->numberOfItemsInSection(1); ++item) {
        const QRect inBody = inner->rectForItemAtIndexPath(IndexPath(1, item));
        // The outer list scrolls; the body is as tall as its content.
        const QRect bodyRect = list->rectForItemAtIndexPath(bodyPath);
        // Moves the card from the body's coordinates to the outer list's: a card 100 high at y
        // 300, in a body at y 500, spans 800 to 899. With a viewport of 600 the offset below then
        // becomes 300.
        const QRect outer = inBody.translated(bodyRect.topLeft());
        QPoint offset(0, qMax(0, outer.bottom() - list->viewport()->height() + 1));
        // A card already wholly in view keeps the present offset, which spares needless scrolling.
        if (outer.top() >= list->contentOffset().y()
            && outer.bottom() < list->contentOffset().y() + list->viewport()->height())
            offset = list->contentOffset();
        list->setContentOffset(offset);
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<SubOperationContentCell *>(inner->cellForItemAtIndexPath(IndexPath(1, item)));
        if (cell && cell->wrapper() && cell->wrapper()->operationId == operationId)
            return cell;
    }
    return nullptr;
}

bool ApprovalsDriver::tapOperation(OperationAprovalViewController *screen, const QString &account,
                                   const QString &operationId)
{
    // An account without a group ends here, before anything is clicked.
    const auto group = screen->selection().groupForAccount(account);
    if (!group)
        return false;
    // The header is tapped only when another group or none is open, so a group already open is not
    // tapped a second time.
    if (screen->selection().openAccount() != account && !tapHeader(screen, account))
        return false;
    // The accordion may still be closing another group.
    SubOperationContentCell *cell = nullptr;
    // Looks the card up afresh at each poll, since body() may still find the group that is
    // closing; the cell used below comes from the last poll.
    if (!AppFixture::waitFor([&] { return (cell = card(screen, operationId)) != nullptr; }))
        return false;
    // On the tick column, clear of the card's detail button.
    QTest::mouseClick(cell->parentWidget(), Qt::LeftButton, {},
                      cell->geometry().topLeft() + QPoint(20, cell->height() / 2));
    return true;
}

SubOperationContentCell *ApprovalsDriver::resultCard(OperationAprovalViewController *screen, int row)
{
    // Results lie in the outer list itself, as items of its section 0, with no body in between.
    return qobject_cast<SubOperationContentCell *>(bringOnScreen(screen->collectionView(), IndexPath(0, row)));
}

void ApprovalsDriver::pressNext(OperationAprovalViewController *screen)
{
    QTest::mouseClick(screen->viewButtonsStep()->nextButton(), Qt::LeftButton);
}

void ApprovalsDriver::pressPrevious(OperationAprovalViewController *screen)
{
    QTest::mouseClick(screen->viewButtonsStep()->previousButton(), Qt::LeftButton);
}

bool ApprovalsDriver::chooseMenuItem(OperationAprovalViewController *screen, int index)
{
    FloatingMenuButton *menu = screen->buttonFloatingMenu();
    QTest::mouseClick(menu, Qt::LeftButton);
    // The column must exist and the menu take input again before its item is clicked; an earlier
    // click could be lost.
    if (!AppFixture::waitFor([menu] { return menu->collection() != nullptr && menu->isUserInteractionEnabled(); }))
        return false;
    CollectionView *column = menu->collection();
    QTest::mouseClick(column->viewport(), Qt::LeftButton, {},
                      column->rectForItemAtIndexPath(IndexPath(0, index)).center() - column->contentOffset());
    // The backdrop's going shows that the menu has closed; what the chosen item sets off is left
    // for the caller to wait for.
    return AppFixture::waitFor([menu] { return !menu->backdrop(); });
}

bool ApprovalsDriver::pressAlertButton(AlertView *alert, const QString &title)
{
    // A null alert skips the loop and gives false, so the result of a failed lookup can be passed
    // straight in.
    for (int index = 0; alert && index < alert->numberOfButtons(); ++index) {
        if (alert->buttonTitleAtIndex(index) == title) {
            QTest::mouseClick(alert->buttonAtIndex(index), Qt::LeftButton);
            return true;
        }
    }
    return false;
}

QString ApprovalsDriver::toastText(OperationAprovalViewController *screen)
{
    // A screen without a toast gives an empty string, the same as a toast without text.
    return screen->viewToast() ? screen->viewToast()->label()->text() : QString();
}
