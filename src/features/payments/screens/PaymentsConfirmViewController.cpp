/*
 * Sums up the category payment form in a table: category, reference and value as labelled texts,
 * then a button to continue. The rows are drawn from the members when the table asks for them, so
 * the values have to be in place by then. The button sends no request; its press comes back to
 * this object, which answers with an alert and stays on the screen.
 */
#include "features/payments/screens/PaymentsConfirmViewController.h"

#include "features/payments/screens/CategoryFormRows.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"

namespace {

// An estimate for the category row alone; the other rows keep the base delegate's.
constexpr int categoryRowHeight = 60;

} // namespace

PaymentsConfirmViewController::PaymentsConfirmViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void PaymentsConfirmViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("Generic.Resume"));
    m_tableView = CategoryFormRows::table(this, this, this, true);
}

int PaymentsConfirmViewController::numberOfRowsInSection(TableView *, int)
{
    return numberOfRows;
}

TableViewCell *PaymentsConfirmViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    switch (indexPath.row()) {
    case CategoryRow:
        return descriptionRow(tableView, QStringLiteral("CATEGORY"), m_category);
    case ReferenceRow:
        return descriptionRow(tableView, QStringLiteral("PAYMENT_REFERENCE"), m_reference);
    case ValueRow:
        return descriptionRow(tableView, QStringLiteral("PAYMENT_VALUE"), m_value);
    // The button takes whatever row is left after the three texts, so a new text row needs its own
    // case.
    default:
        return Cells::primaryButtonCellWithTitle(tableView, QStringLiteral("CONTINUE.BUTTON"), this);
    }
}

TableViewCell *PaymentsConfirmViewController::descriptionRow(TableView *tableView, const QString &labelKey,
                                                             const QString &text)
{
    // The unchecked cast needs this identifier to be registered on the table for this cell type.
    auto *cell = static_cast<NVDescriptionSimpleCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(NVDescriptionSimpleCell::identifier)));
    cell->setLabelText(NVLocalized(labelKey));
    // An empty value shows as a dash, so the label does not stand alone.
    cell->setDescriptionText(text.isEmpty() ? QStringLiteral("-") : text);
    return cell;
}

int PaymentsConfirmViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (indexPath.row() == CategoryRow)
        return categoryRowHeight;
    return TableViewDelegate::estimatedHeightForRowAtIndexPath(tableView, indexPath);
}

void PaymentsConfirmViewController::didPressButtonOn(NVButtonCell *)
{
    AlertView::showAlert(appName(), NVLocalized("Payments.Category.NotAvailable"), NVLocalized("Generic.OK"), {});
}
