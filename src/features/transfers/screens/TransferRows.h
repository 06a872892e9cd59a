#pragma once

class QWidget;
class TableView;

// What the transfer screens share: the summary table on the light background with every row they show registered.
namespace TransferRows {

TableView *summaryTable(QWidget *parent);

} // namespace TransferRows
