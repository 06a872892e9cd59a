#pragma once

#include "ui/format/NVPeriodicity.h"

#include <QString>

#include <memory>

class BankAccountWrapper;
class BeneficiaryWrapper;
class QWidget;
class RemotePictures;
class TableView;
class TableViewCell;

// What the transfer screens share: the summary table on the light background with every row they show registered,
// and the summary's rows by name, which the confirmation and the result each list in their order.
namespace TransferRows {

enum class Row {
    result,
    source,
    destination,
    amount,
    description,
    date,
    addBeneficiary,
    button,
};

// What the summary's rows show of one transfer.
struct Summary
{
    std::shared_ptr<BankAccountWrapper> source;
    // The destination: a payee's name over its destination, else an own account's number, else the number alone.
    std::shared_ptr<BeneficiaryWrapper> beneficiary;
    std::shared_ptr<BankAccountWrapper> destinationAccount;
    QString destinationNumber;
    QString amount;      // as shown, with its currency
    QString description; // empty shows a dash
    NVPeriodicity periodicity;
};

TableView *summaryTable(QWidget *parent);

// The cell of a row both screens show (source, destination, amount, description, date), with the payee's picture
// from the session's pictures; null for another row.
TableViewCell *summaryCell(TableView *table, Row row, const Summary &summary, RemotePictures *pictures);
// The date's and the result's rows are as high as their cells ask for the periodicity and the message; the other
// rows as their cells' layouts measure (TableView::automaticDimension).
int height(Row row, const Summary &summary);
// How high a measured row is taken to be until its cell is measured.
int estimatedHeight(TableView *table, Row row);

} // namespace TransferRows
