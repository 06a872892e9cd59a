/*
 * Plays the customer on the beneficiary and scheduling screens by sending mouse clicks and keys to
 * the real widgets. setBeneficiaries writes the sandbox bank's data directly, while openList and
 * openScheduling go through the side menu and share openTransfersLeaf. Row and card clicks share
 * one pattern: scroll the item into view, take its rectangle, shift it by the scroll offset, and
 * click its centre in the viewport. Functions that lead to another screen return null when it does
 * not come, so a test should check the pointer before using it.
 */
#include "support/BeneficiaryDriver.h"

#include "app/menu/MenuViewController.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/AddBeneficiaryCell.h"
#include "features/transfers/screens/AddBeneficiaryViewController.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SegmentedControl.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/LeafScreenDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace BeneficiaryDriver {

void setBeneficiaries(AppFixture &app, const QString &user, const QStringList &names)
{
    // This is a reference to the bank's own list for the user, so clearing and appending change
    // the sandbox at once.
    QList<SandboxBeneficiary> &list = app.sandbox().bank().transfers().beneficiaries.of(user);
    list.clear();
    for (int index = 0; index < names.size(); ++index) {
        SandboxBeneficiary beneficiary;
        beneficiary.id = QStringLiteral("BT%1").arg(index + 1);
        beneficiary.name = names.at(index);
        // The counter is padded to five digits: index 0 gives id BT1 and destination
        // 00045000000001, index 11 gives BT12 and 00045000000012.
        beneficiary.genericDestination = QStringLiteral("000450000%1").arg(index + 1, 5, 10, QLatin1Char('0'));
        beneficiary.status = QStringLiteral("ACTIVE");
        list.append(beneficiary);
    }
}

namespace {

// The transfers group opens only when its leaf is not showing already: a tap on an open group closes it.
ViewController *openTransfersLeaf(AppFixture &app, const QString &user, const QString &password, const QString &leaf)
{
    QStringList rows{leaf};
    MenuViewController *menu = MenuDriver::menu(app);
    // Without a menu, or with the leaf's row absent (a negative index), the path starts at the
    // group: MENU_TRANSFERS, then the leaf. Otherwise the leaf alone is tapped.
    if (!menu || MenuDriver::rowOf(menu, leaf) < 0)
        rows.prepend(QStringLiteral("MENU_TRANSFERS"));
    return LeafScreenDriver::openLeaf(app, user, password, rows);
}

} // namespace

BeneficiaryManagementViewController *openList(AppFixture &app, const QString &user, const QString &password)
{
    return qobject_cast<BeneficiaryManagementViewController *>(
        openTransfersLeaf(app, user, password, beneficiariesLeaf));
}

SchedulingViewController *openScheduling(AppFixture &app, const QString &user, const QString &password)
{
    return qobject_cast<SchedulingViewController *>(openTransfersLeaf(app, user, password, schedulingLeaf));
}

void chooseSegment(SegmentedControl *control, int segment)
{
    for (QAbstractButton *button : control->findChildren<QAbstractButton *>()) {
        // The button is found by its text, not its position, so the control's titles must differ
        // from one another for a single click.
        if (button->text() == control->titles().value(segment))
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

QStringList rowNames(BeneficiaryManagementViewController *list)
{
    QStringList names;
    for (const auto &section : list->indexes()) {
        for (const auto &beneficiary : section)
            names.append(beneficiary->name);
    }
    return names;
}

BeneficiaryDetailViewController *tapRow(AppFixture &app, BeneficiaryManagementViewController *list, const QString &name)
{
    IndexPath path;
    // The search ends after the first section with a match, but the inner loop runs on: with the
    // same name at rows 0 and 1 of a section, row 1 is taken.
    for (int section = 0; section < list->indexes().size() && !path.isValid(); ++section) {
        for (int row = 0; row < list->indexes().at(section).size(); ++row) {
            if (list->indexes().at(section).at(row)->name == name)
                path = IndexPath(section, row);
        }
    }
    if (!path.isValid())
        return nullptr;
    TableView *table = list->tableView();
    table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle);
    // The row's rectangle is in content coordinates and the click needs viewport ones: a row at y
    // 500 with the table scrolled by 300 is clicked at 200 plus half its height. The offset must
    // be read after the scroll.
    const QRect rect = table->rectForRowAtIndexPath(path).translated(-table->contentOffset());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    return waitForTop<BeneficiaryDetailViewController>(app);
}

QStringList cardNames(AddBeneficiaryViewController *chooser)
{
    QStringList names;
    CollectionView *grid = chooser->collectionView();
    for (int item = 0; item < grid->numberOfItemsInSection(0); ++item) {
        grid->scrollToItemAtIndexPath(IndexPath(0, item), CollectionView::ScrollPosition::Middle);
        auto *card = qobject_cast<AddBeneficiaryCell *>(grid->cellForItemAtIndexPath(IndexPath(0, item)));
        // An item without a card or beneficiary still adds an empty string, so that positions in
        // the result match the item numbers tapCard takes.
        names.append(card && card->bene() ? card->bene()->name : QString());
    }
    return names;
}

bool tapCard(AddBeneficiaryViewController *chooser, int item)
{
    CollectionView *grid = chooser->collectionView();
    if (item >= grid->numberOfItemsInSection(0))
        return false;
    grid->scrollToItemAtIndexPath(IndexPath(0, item), CollectionView::ScrollPosition::Middle);
    const QRect rect = grid->rectForItemAtIndexPath(IndexPath(0, item)).translated(-grid->contentOffset());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

void search(SearchBar *searchBar, const QString &text)
{
    QTest::mouseClick(searchBar->textField(), Qt::LeftButton);
    MessagesDriver::typeText(searchBar->textField(), text);
}

void fill(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    // Selecting everything lets a single Backspace empty the field through key events, as typing
    // would; in an empty field it removes nothing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    MessagesDriver::typeText(field, text);
}

ViewController *waitForTopScreen(AppFixture &app, const char *className)
{
    ViewController *screen = nullptr;
    const bool shown = AppFixture::waitFor([&] {
        screen = MenuDriver::frontScreen(app);
        // The template waitForTop casts the result statically and relies on this class check,
        // which subclasses pass too.
        return screen && screen->inherits(className) && screen->isVisible() && !LoginDriver::hasLoader();
    });
    // The last poll may have left a different or still loading screen in the variable, so it
    // counts only when the wait succeeded.
    return shown ? screen : nullptr;
}

} // namespace BeneficiaryDriver
