/*
 * Builds the table the transfer screens share and fills the rows that summarise one transfer. A
 * screen first makes its table here, which registers the cell classes, then asks for cells and
 * heights by row name with the values gathered in a Summary. Nothing is kept between calls, so the
 * caller decides the row order and supplies the data each time.
 */
#include "features/transfers/screens/TransferRows.h"

#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"

namespace TransferRows {

namespace {

// The cast is unchecked: a cell class used here must be registered in summaryTable under its own
// identifier.
template <typename Cell>
Cell *dequeueCell(TableView *table)
{
    return static_cast<Cell *>(table->dequeueReusableCell(QString::fromLatin1(Cell::identifier)));
}

} // namespace

TableView *summaryTable(QWidget *parent)
{
    TableView *table = Cells::formTable(parent);
    table->registerCell<NVAccSimpleCell>(QString::fromLatin1(NVAccSimpleCell::identifier));
    table->registerCell<NVAmountSimpleCell>(QString::fromLatin1(NVAmountSimpleCell::identifier));
    table->registerCell<NVDescriptionSimpleCell>(QString::fromLatin1(NVDescriptionSimpleCell::identifier));
    table->registerCell<NVBeneAccSimpleCell>(QString::fromLatin1(NVBeneAccSimpleCell::identifier));
    table->registerCell<NVPeriodicitySimpleCell>(QString::fromLatin1(NVPeriodicitySimpleCell::identifier));
    table->registerCell<NVTransferResultCell>(QString::fromLatin1(NVTransferResultCell::identifier));
    return table;
}

// Cells are reused, so each case sets its values again, empty ones included; a value skipped here
// could remain from an earlier use.
TableViewCell *summaryCell(TableView *table, Row row, const Summary &summary, RemotePictures *pictures)
{
    switch (row) {
    case Row::source: {
        auto *cell = dequeueCell<NVAccSimpleCell>(table);
        cell->setLabelText(NVLocalized("SOURCE_ACCOUNT"));
        cell->setAccount(summary.source);
        return cell;
    }
    case Row::destination: {
        auto *cell = dequeueCell<NVBeneAccSimpleCell>(table);
        cell->setBeneficiary(summary.beneficiary, pictures);
        cell->setAccount(summary.destinationAccount);
        cell->setAccNumber(summary.destinationNumber);
        cell->setLabelText(NVLocalized("DESTINY_ACC_BENE"));
        return cell;
    }
    case Row::amount: {
        auto *cell = dequeueCell<NVAmountSimpleCell>(table);
        cell->setLabelText(NVLocalized("AMOUNT"));
        cell->setAmount(summary.amount);
        return cell;
    }
    case Row::description: {
        auto *cell = dequeueCell<NVDescriptionSimpleCell>(table);
        cell->setLabelText(NVLocalized("TRANSFER_DESCRIPTION"));
        cell->setDescriptionText(summary.description.isEmpty() ? QStringLiteral("-") : summary.description);
        return cell;
    }
    case Row::date: {
        auto *cell = dequeueCell<NVPeriodicitySimpleCell>(table);
        cell->setPeriodicity(summary.periodicity);
        return cell;
    }
    // The result, the add-beneficiary row and the button end here, so a screen listing them must
    // make those cells itself before asking for a summary cell.
    default:
        return nullptr;
    }
}

// Only the date row depends on the summary, through its periodicity; the result row has one
// constant height.
int height(Row row, const Summary &summary)
{
    switch (row) {
    case Row::result:
        return NVTransferResultCell::rowHeight;
    case Row::date:
        return NVPeriodicitySimpleCell::heightFor(summary.periodicity);
    default:
        return TableView::automaticDimension;
    }
}

// Source and amount have estimates of their own, 103 and 80; the other rows take the table's
// general one.
int estimatedHeight(TableView *table, Row row)
{
    switch (row) {
    case Row::source:
        return 103;
    case Row::amount:
        return 80;
    default:
        return table->estimatedRowHeight();
    }
}

} // namespace TransferRows
