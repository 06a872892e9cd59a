#include "features/transfers/screens/TransferRows.h"

#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QVBoxLayout>

namespace TransferRows {

TableView *summaryTable(QWidget *parent)
{
    auto *table = new TableView(parent);
    View::setBackgroundColor(table, BrandPalette::lightBackground());
    table->setAllowsSelection(false);
    table->setRowHeight(TableView::automaticDimension);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    Cells::registerFormCells(table);
    table->registerCell<NVAccSimpleCell>(QString::fromLatin1(NVAccSimpleCell::identifier));
    table->registerCell<NVAmountSimpleCell>(QString::fromLatin1(NVAmountSimpleCell::identifier));
    table->registerCell<NVDescriptionSimpleCell>(QString::fromLatin1(NVDescriptionSimpleCell::identifier));
    table->registerCell<NVBeneAccSimpleCell>(QString::fromLatin1(NVBeneAccSimpleCell::identifier));
    table->registerCell<NVPeriodicitySimpleCell>(QString::fromLatin1(NVPeriodicitySimpleCell::identifier));
    table->registerCell<NVTransferResultCell>(QString::fromLatin1(NVTransferResultCell::identifier));
    return table;
}

void stackUnderBand(QWidget *screen, QWidget *band, TableView *table)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(table, 1);
}

NVButtonCell *buttonCell(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate)
{
    NVButtonCell *cell = Cells::buttonCellWithTitle(table, titleKey, delegate);
    ZELUIButton *button = cell->button();
    button->setNormalBackgroundColor(BrandPalette::brandGreen());
    button->setNormalBorderColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setHighlitedBorderColor(BrandPalette::lightBackground());
    return cell;
}

} // namespace TransferRows
