#pragma once

#include "app/shared/GenericDetailViewController.h"

#include <QPointer>
#include <memory>

class Call;
class PendingOperationDetailDelegate;
class PendingOperationWrapper;
class SessionCalls;
class ZELUIButton;

// One operation that waits for signatures: the bank's detail document (for salaries and suppliers files, eight
// fixed lines from the pending record, and a ninth with a batch file's entry count), then its signatures. When the
// customer has signed it, a bar at the bottom withdraws that signature and tells the approvals list.
class PendingOperationDetailViewController : public GenericDetailViewController
{
    Q_OBJECT

public:
    static constexpr int unsignBarHeight = 44;
    static constexpr int fixedRowCount = 8;

    explicit PendingOperationDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~PendingOperationDetailViewController() override;

    // The delegate is a screen; it is not kept alive.
    template <typename Screen>
    void setDelegate(Screen *screen)
    {
        m_delegateObject = screen;
        m_delegate = screen;
    }
    const std::shared_ptr<PendingOperationWrapper> &pendingOperation() const { return m_pendingOperation; }
    void setPendingOperation(const std::shared_ptr<PendingOperationWrapper> &operation)
    {
        m_pendingOperation = operation;
    }
    // The operation as the bank holds it now: its signatures, and the withdrawal offered again when the
    // customer's own is among them; null when it no longer waits, and nothing is offered.
    void showPendingOperation(const std::shared_ptr<PendingOperationWrapper> &operation);
    QString operationId() const { return m_operationId; }
    // Loads the detail at once when the view is loaded, else when it loads.
    void setOperationId(const QString &operationId);
    // The bank's detail, with a batch file's entry count added to its last group once per reply.
    void setWrapper(const std::shared_ptr<GenericDetailWrapper> &wrapper);

    bool signatureDetailOpen() const { return m_signatureDetailOpen; }
    ZELUIButton *buttonUnsign() const { return m_buttonUnsign; }
    int unsignBarShownHeight() const { return m_barHeight; }
    // Salaries (74) and suppliers (75) show the fixed lines.
    bool showsFixedRows() const;

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QString buttonTitleForEmptyDataSet(ListView *) override;
    void emptyDataSetDidTapButton(ListView *) override { getOperationDetail(); }

    // The title and value of a fixed row.
    QString fixedRowTitle(int row) const;
    QString fixedRowValue(int row) const;

protected:
    void viewDidLoad() override;
    QRect collectionFrame() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void getOperationDetail();
    void buttonPressExpandGraph();
    void buttonPressUnsign();
    void unsignOperationService();
    // The withdrawal is offered unless its call is open (it runs, or its lost answer is being learned).
    void updateUnsignBtn();
    // The operation as the bank's list holds it, read again once a lost withdrawal's check failed: the bank may
    // have answered since.
    void readOperationAgain();
    void setBarHeight(int height);

    std::shared_ptr<PendingOperationWrapper> m_pendingOperation;
    QString m_operationId;
    PendingOperationDetailDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    std::weak_ptr<GenericDetailWrapper> m_countedReply;
    bool m_signatureDetailOpen = false;
    bool m_loadFailed = false;
    // The last withdrawal sent, until its outcome is known.
    std::shared_ptr<const Call> m_withdrawal;
    int m_barHeight = 0;
    QWidget *m_bar = nullptr;
    ZELUIButton *m_buttonUnsign = nullptr;
};
