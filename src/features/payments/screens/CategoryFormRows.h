#pragma once

class NVButtonPickerStyleCell;
class NVButtonPickerStyleDelegate;
class QString;
class QWidget;
class TableView;
class TableViewDataSource;
class TableViewDelegate;

// What the three screens of the category payment form share: the screen's table on the light background and the
// category rows.
namespace CategoryFormRows {

// The form table (with the description row registered) filling the screen on the light background, loaded;
// underBand puts the brand band over it.
TableView *table(QWidget *screen, TableViewDataSource *dataSource, TableViewDelegate *delegate, bool underBand);
// A category row: the title on its button (as given), the arrow at the right.
NVButtonPickerStyleCell *categoryCell(TableView *table, const QString &title, NVButtonPickerStyleDelegate *delegate);

} // namespace CategoryFormRows
