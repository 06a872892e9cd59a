#include "features/transfers/screens/TransferRows.h"

#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "platform/lists/TableView.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"

namespace TransferRows {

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

} // namespace TransferRows
