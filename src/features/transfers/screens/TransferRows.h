#pragma once

class NVButtonCell;
class NVButtonCellDelegate;
class QString;
class QWidget;
class TableView;

// What the transfer screens share: the summary table on the light background with every row they show
// registered, and the green button row.
namespace TransferRows {

TableView *summaryTable(QWidget *parent);
// The button row with the title's text, normal green, highlighted light green with a light border.
NVButtonCell *buttonCell(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate);

} // namespace TransferRows
