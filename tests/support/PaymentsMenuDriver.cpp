/*
 * Walks from login to the payments menu and on to the account picker with real clicks, waiting for
 * screens, requests and the loader on the way. Rows are addressed by the title their cell shows:
 * the code lists the index paths, scrolls each into view and reads its cell. Reading or tapping
 * rows therefore leaves the list scrolled. Steps that fail end in null or false, so a test can
 * stop there.
 */
#include "support/PaymentsMenuDriver.h"

#include "app/menu/MenuViewController.h"
#include "features/payments/cells/PaymentsMenuCell.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationItem.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Every row's index path, section after section.
QList<IndexPath> rows(CollectionView *list)
{
    QList<IndexPath> paths;
    for (int section = 0; section < list->numberOfSections(); ++section) {
        for (int item = 0; item < list->numberOfItemsInSection(section); ++item)
            paths << IndexPath(section, item);
    }
    return paths;
}

// Scrolls to the row and lets pending events run before asking for its cell, since a collection
// view has cells only for rows near the visible part. Null when there is still no cell or it is of
// another type.
PaymentsMenuCell *cellAt(CollectionView *list, const IndexPath &path)
{
    list->scrollToItemAtIndexPath(path, CollectionView::ScrollPosition::None);
    QCoreApplication::processEvents();
    return qobject_cast<PaymentsMenuCell *>(list->cellForItemAtIndexPath(path));
}

} // namespace

namespace PaymentsMenuDriver {

PaymentsMenuViewController *openMenu(AppFixture &app, const QString &user, const QString &password)
{
    if (!MenuDriver::logInWithMenu(app, user, password) || !LoginDriver::waitForNoLoader()
        || !MenuDriver::openMenu(app))
        return nullptr;
    MenuViewController *side = MenuDriver::menu(app);
    const QString leaf = QStringLiteral("MENU_PAYMENTS_NEW");
    // The leaf is waited for after the group is clicked, because its row may join the side menu
    // only once the group has opened.
    if (!MenuDriver::tapRow(side, QStringLiteral("MENU_PAYMENTS"))
        || !AppFixture::waitFor([&] { return MenuDriver::rowOf(side, leaf) >= 0; }) || !MenuDriver::tapRow(side, leaf))
        return nullptr;
    PaymentsMenuViewController *menu = nullptr;
    AppFixture::waitFor([&] {
        menu = qobject_cast<PaymentsMenuViewController *>(MenuDriver::frontScreen(app));
        return menu && menu->isVisible();
    });
    // A visible screen may still be loading, so the pending requests and the loader have to finish
    // before its rows are read.
    if (!menu || !AppFixture::waitForRequestsDone() || !LoginDriver::waitForNoLoader())
        return nullptr;
    return menu;
}

QStringList rowTitles(PaymentsMenuViewController *menu)
{
    QStringList titles;
    for (const IndexPath &path : rows(menu->collectionView())) {
        PaymentsMenuCell *cell = cellAt(menu->collectionView(), path);
        // A missing cell still adds an entry, so the titles keep the same positions as the rows.
        titles << (cell ? cell->titleLabel()->text() : QStringLiteral("no cell"));
    }
    return titles;
}

QList<int> sectionSizes(PaymentsMenuViewController *menu)
{
    CollectionView *list = menu->collectionView();
    QList<int> sizes;
    for (int section = 0; section < list->numberOfSections(); ++section)
        sizes << list->numberOfItemsInSection(section);
    return sizes;
}

// Tries the rows from the top and clicks the first whose title equals the name exactly; with
// duplicates, the later ones are out of reach.
bool tapRow(PaymentsMenuViewController *menu, const QString &name)
{
    CollectionView *list = menu->collectionView();
    for (const IndexPath &path : rows(list)) {
        PaymentsMenuCell *cell = cellAt(list, path);
        if (!cell || cell->titleLabel()->text() != name)
            continue;
        const QRect rect = list->rectForItemAtIndexPath(path);
        // The row's rectangle is in content coordinates while the click needs viewport ones: a
        // centre at y 500 with the list scrolled by 300 is clicked at y 200.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
        return true;
    }
    return false;
}

bool tapBack(PaymentsMenuViewController *menu)
{
    const QList<QAction *> left = menu->navigationItem()->leftBarButtonItems();
    if (left.isEmpty())
        return false;
    // Triggers the first left item's action directly instead of clicking a button on the bar.
    left.constFirst()->trigger();
    return true;
}

PaymentAccViewController *openPicker(AppFixture &app, PaymentsMenuViewController *menu, const QStringList &road)
{
    for (const QString &name : road) {
        // There is no wait between the clicks, so each name must be in the list as soon as the
        // click before it returns.
        if (!tapRow(menu, name))
            return nullptr;
    }
    PaymentAccViewController *picker = nullptr;
    AppFixture::waitFor([&] {
        picker = qobject_cast<PaymentAccViewController *>(MenuDriver::frontScreen(app));
        // The picker is ready only with accounts in it; being visible is not enough, as they may
        // arrive later.
        return picker && picker->isVisible() && !picker->accountArray().isEmpty();
    });
    if (!picker || !LoginDriver::waitForNoLoader())
        return nullptr;
    return picker;
}

} // namespace PaymentsMenuDriver
