#pragma once

class NVButtonCell;
class NVButtonCellDelegate;
class QString;
class QWidget;
class TableView;

// What the transfer screens share: the band over the summary table on the light background with every row they show
// registered, and the green button row.
namespace TransferRows {

TableView *summaryTable(QWidget *parent);
// Lays the screen out as the brand band over the table, which takes the rest of the height.
void stackUnderBand(QWidget *screen, QWidget *band, TableView *table);
// The button row with the title's text, normal green, highlighted light green with a light border.
NVButtonCell *buttonCell(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate);

} // namespace TransferRows
