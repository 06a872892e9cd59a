#pragma once

#include "app/base/GenericViewController.h"
#include "features/transfers/models/NVTempTransfer.h"
#include "features/transfers/screens/TransferRows.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"

class BrandBand;
class SessionCalls;
class TableView;
class TransferWrapper;

// The outcome of a transfer: the server's message (done, or waiting for further signatures), the transfer's
// details, a new transfer and, for a payee not saved yet (not an own account), saving it as a beneficiary. Where
// the reply lacks a value (a company's transfer that waits for signatures answers with its operation only), the
// value sent stands in.
class FinalTransferViewController : public GenericViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate,
                                    public NVButtonCellDelegate,
                                    public NVButtonPickerStyleDelegate
{
    Q_OBJECT

public:
    explicit FinalTransferViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setTransfer(const std::shared_ptr<TransferWrapper> &transfer) { m_transfer = transfer; }
    void setVcTitle(const QString &title) { m_vcTitle = title; }
    void setBene(const std::shared_ptr<BeneficiaryWrapper> &bene) { m_bene = bene; }
    void setGenericDestination(const QString &destination) { m_genericDestination = destination; }
    // The record that was sent and the date it carried.
    void setSentTransfer(const NVTempTransfer::Ptr &transfer, const QDateTime &beginDate);

    const std::shared_ptr<TransferWrapper> &transfer() const { return m_transfer; }
    const std::shared_ptr<BankAccountWrapper> &originAcc() const { return m_originAcc; }
    TableView *tableView() const { return m_tableView; }
    // The payee that saving as a beneficiary starts from; null when there is nothing to save (a saved beneficiary,
    // or one of the customer's own accounts).
    std::shared_ptr<BeneficiaryWrapper> payeeToSave() const;
    // Whether the destination is a beneficiary saved on the server, here or before.
    bool hasSavedBeneficiary() const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // "NEW_TRANSFER": the pickers reload, and the stack goes back to its first screen; once.
    void didPressButtonOn(NVButtonCell *cell) override;
    // "ADD_BENEFICIARY": the beneficiary detail in add mode with the payee; once.
    void didPressBtn(NVButtonPickerStyleCell *cell) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The rows in order: the outcome, the summary, saving the payee when there is one to save, a new transfer.
    QList<TransferRows::Row> rows() const;
    TransferRows::Summary summary() const;
    std::shared_ptr<BankAccountWrapper> findOriginAccount() const;
    QString destinationText() const;
    // Whether the money went to one of the customer's own accounts.
    bool isOwnDestination() const;

    std::shared_ptr<TransferWrapper> m_transfer;
    QString m_vcTitle;
    std::shared_ptr<BeneficiaryWrapper> m_bene;
    QString m_genericDestination;
    NVTempTransfer::Ptr m_sentTransfer;
    QDateTime m_sentBeginDate;
    std::shared_ptr<BankAccountWrapper> m_originAcc;
    TableView *m_tableView = nullptr;
    BrandBand *m_topSelectedView = nullptr;
    bool m_acted = false;
    bool m_payeeSaved = false;
};
