/*
 * Sets up the table of a category form screen and fills its category rows. The caller supplies the
 * data source and delegate to table(), then uses categoryCell() when the table asks for such a
 * row.
 */
#include "features/payments/screens/CategoryFormRows.h"

#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/BrandBand.h"

#include <QVBoxLayout>

namespace CategoryFormRows {

TableView *table(QWidget *screen, TableViewDataSource *dataSource, TableViewDelegate *delegate, bool underBand)
{
    View::setBackgroundColor(screen, BrandPalette::lightBackground());
    TableView *table = Cells::formTable(screen);
    table->registerCell<NVDescriptionSimpleCell>(QString::fromLatin1(NVDescriptionSimpleCell::identifier));
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    if (underBand) {
        BrandBand::stack(screen, new BrandBand(screen), table);
    } else {
        auto *layout = new QVBoxLayout(screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
    }
    // Loaded once everything is connected. The data source must be ready when table() is called,
    // as it may be asked before the caller has the returned pointer.
    table->reloadData();
    return table;
}

NVButtonPickerStyleCell *categoryCell(TableView *table, const QString &title, NVButtonPickerStyleDelegate *delegate)
{
    auto *cell = qobject_cast<NVButtonPickerStyleCell *>(
        table->dequeueReusableCell(QString::fromLatin1(NVButtonPickerStyleCell::identifier)));
    // Dequeued rows are reused, so whatever can differ between rows must be set again here.
    cell->setBtnTitle(title);
    cell->setDelegate(delegate);
    cell->button()->setImage(imageNamed(QStringLiteral("arrow_rigth")));
    return cell;
}

} // namespace CategoryFormRows
