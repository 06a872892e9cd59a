/*
 * Declares the account card as the source and delegate of its own inner table, so a user of the
 * cell only has to hand it an account.
 */
#pragma once

#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <memory>

class BankAccountWrapper;
class TableView;

// The card of the NIB/IBAN screen: the account's name and number, NIB, IBAN and SWIFT, one row each.
class NVNibIbanCell : public CollectionViewCell, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nibIbanCell";
    static constexpr const char *rowIdentifier = "nibIbanTableCell";
    // Both the row count and the divisor of the table's height, so the two stay in step. A further
    // row also needs its own case where the rows are filled, as every index above 1 but 2 ends in
    // the default there.
    static constexpr int rows = 4;

    explicit NVNibIbanCell(QWidget *parent = nullptr);

    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    // Refills the rows.
    void setAccount(const std::shared_ptr<BankAccountWrapper> &account);
    TableView *tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null until setAccount gives one; it is read again at each reload.
    std::shared_ptr<BankAccountWrapper> m_account;
    TableView *m_tableView;
};
