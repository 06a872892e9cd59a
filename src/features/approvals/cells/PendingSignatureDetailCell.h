#pragma once

#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <memory>

class OperationSigningMemberWrapper;
class PendingOperationWrapper;
class QLabel;
class QPushButton;
class TableView;

// The signatures of a pending operation: a pie of the signed share of the signing weight, the signed and pending
// percentages and, when the detail is open, the members who signed (with the date) and those still to sign.
// Members of weight 0 are listed only once they have signed. It holds its operation weakly.
class PendingSignatureDetailCell : public CollectionViewCell, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    using Members = QList<std::shared_ptr<OperationSigningMemberWrapper>>;

    static constexpr int closedHeight = 194;
    static constexpr int tableHeaderHeight = 30;

    explicit PendingSignatureDetailCell(QWidget *parent = nullptr);
    ~PendingSignatureDetailCell() override;

    // Every member who signed, in list order.
    static Members signedMembers(const PendingOperationWrapper &operation);
    // The sum of the signed members' weights (it may pass 100).
    static double signedWeight(const PendingOperationWrapper &operation);
    // The closed height, the two table headers and a row for each member listed.
    static int openHeight(const PendingOperationWrapper &operation);

    void setWrapper(const std::shared_ptr<PendingOperationWrapper> &wrapper);
    void setDetailOpen(bool open);

    QLabel *labelHeader() const { return m_labelHeader; }
    QLabel *labelSignedPercentage() const { return m_labelSignedPercentage; }
    QLabel *labelPendingPercentage() const { return m_labelPendingPercentage; }
    QPushButton *buttonDetail() const { return m_buttonDetail; }
    TableView *tableView() const { return m_tableView; }
    // The share the pie's wedge covers, in percent.
    double chartPercentage() const;
    const Members &signedSignatures() const { return m_signedSignatures; }
    const Members &pendingSignatures() const { return m_pendingSignatures; }

    int numberOfSectionsInTableView(TableView *) override { return 2; }
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *, const IndexPath &) override;
    int heightForHeaderInSection(TableView *, int) override { return tableHeaderHeight; }
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();

    std::weak_ptr<PendingOperationWrapper> m_wrapper;
    Members m_signedSignatures;
    Members m_pendingSignatures;
    QLabel *m_labelHeader;
    QLabel *m_labelSigned;
    QLabel *m_labelSignedPercentage;
    QLabel *m_labelPending;
    QLabel *m_labelPendingPercentage;
    QPushButton *m_buttonDetail;
    QWidget *m_viewGraph;
    QWidget *m_viewSeparator;
    TableView *m_tableView;
};
