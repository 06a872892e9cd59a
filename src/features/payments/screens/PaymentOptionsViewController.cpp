/*
 * Fills a table with a fixed list of category names and hands the pressed row to the delegate
 * before it leaves the stack. The table gets its row count, heights and cells from this object,
 * which is also passed to the cells as the receiver of their button presses. The title has to be
 * set before the view loads, because viewDidLoad reads it once.
 */
#include "features/payments/screens/PaymentOptionsViewController.h"

#include "features/payments/screens/CategoryFormRows.h"
#include "features/payments/screens/PaymentOptionsDelegate.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "ui/cells/NVButtonPickerStyleCell.h"

PaymentOptionsViewController::PaymentOptionsViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

QStringList PaymentOptionsViewController::categories()
{
    return {QStringLiteral("Telecomunication"), QStringLiteral("Ensino"), QStringLiteral("Estado")};
}

void PaymentOptionsViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(m_titleForVC);
    m_tableView = CategoryFormRows::table(this, this, this, false);
}

int PaymentOptionsViewController::numberOfRowsInSection(TableView *, int)
{
    return int(categories().size());
}

TableViewCell *PaymentOptionsViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // value() gives an empty string for a row outside the list, where at() would assert.
    return CategoryFormRows::categoryCell(tableView, categories().value(indexPath.row()), this);
}

int PaymentOptionsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return optionRowHeight;
}

void PaymentOptionsViewController::didPressBtn(NVButtonPickerStyleCell *cell)
{
    // Once: a second press while the list slides away would take the form with it.
    NavigationController *stack = navigationController();
    if (!stack || stack->topViewController() != this)
        return;
    // Told before the pop, while the cell still belongs to a screen on the stack.
    if (m_delegate)
        m_delegate->didSelectOption(cell);
    stack->popViewController(true);
}
