#pragma once

#include "app/base/GenericViewController.h"
#include "features/transfers/models/NVTempTransfer.h"
#include "features/transfers/screens/TransferRows.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"

#include <functional>

class BrandBand;
class Call;
class Error;
class SessionCalls;
class TableView;
class TransferCreateService;
class TransferWrapper;

// The summary of a transfer before it is sent, and its sending: the transfer button sends the record once,
// with this screen answering any second-factor challenge, then opens the result. A failure shows the server's
// message and leaves the customer here to send again. When the same transfer was sent earlier in the session and
// its answer never came, a warning above the button says when.
class TransfersConfirmViewController : public GenericViewController,
                                       public TableViewDataSource,
                                       public TableViewDelegate,
                                       public NVButtonCellDelegate
{
    Q_OBJECT

public:
    // success, and the reply model or the failure.
    using Completion =
        std::function<void(bool success, const std::shared_ptr<TransferWrapper> &transfer, const Error &error)>;

    explicit TransfersConfirmViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const NVTempTransfer::Ptr &tmpTransfer() const { return m_tmpTransfer; }
    void setTmpTransfer(const NVTempTransfer::Ptr &transfer) { m_tmpTransfer = transfer; }
    QString vcTitle() const { return m_vcTitle; }
    void setVcTitle(const QString &title) { m_vcTitle = title; }
    TableView *tableView() const { return m_tableView; }

    // Sends the record; the moment of sending stands for a record without a date.
    void transferService(const Completion &completion);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // The transfer button: nothing while a send is under way, nor while a lost answer is checked.
    void didPressButtonOn(NVButtonCell *cell) override;

protected:
    void viewDidLoad() override;

private:
    // The rows in order: the summary, the button.
    QList<TransferRows::Row> rows() const;
    TransferRows::Summary summary() const;
    // The date the record goes with: its own, else the bank's now.
    QDateTime sendingMoment() const;
    // The record as it goes on the wire, for the day of that moment.
    std::shared_ptr<TransferCreateService> transferRequest(const QDateTime &moment) const;
    // The result of the transfer sent, dated by the record's own date, else when its call went, on the bank's clock.
    void showResult(const std::shared_ptr<TransferWrapper> &transfer);
    // The result of a transfer whose lost answer the bank's records confirmed (what the check found of it), in the
    // words of the bank's own result: waiting for its signatures, or made.
    std::shared_ptr<TransferWrapper> confirmedResult(const QVariant &loaded) const;

    NVTempTransfer::Ptr m_tmpTransfer;
    QString m_vcTitle;
    TableView *m_tableView = nullptr;
    BrandBand *m_topSelectedView = nullptr;
    // The transfer last sent: the button is locked while it is open.
    std::shared_ptr<const Call> m_send;
};
