#pragma once

#include "features/accounts/screens/DetailSheetViewController.h"
#include "platform/views/DocumentInteractionController.h"

#include <QPointer>

#include <memory>

class OperationsWrapper;
class SessionCalls;

// One operation's detail lines, asked for each time the sheet appears, under a bar of its own. An operation
// with a receipt has a last row that downloads it, behind the loader and once at a time, and previews it.
class OperationHistoryDetailViewController : public DetailSheetViewController
{
    Q_OBJECT

public:
    explicit OperationHistoryDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~OperationHistoryDetailViewController() override;

    void setOperation(const std::shared_ptr<OperationsWrapper> &operation) { m_operation = operation; }
    DocumentInteractionController *doc() const { return m_doc; }
    bool isReceiptRunning() const { return m_receiptRunning; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    std::shared_ptr<RestService> detailService() const override;

private:
    bool isReceiptRow(int item);
    void getRecipe();
    void showReceipt(const QByteArray &bytes);
    // The failure alert of a receipt that came but cannot be previewed.
    void showReceiptFailure(const QString &message);

    std::shared_ptr<OperationsWrapper> m_operation;
    QPointer<DocumentInteractionController> m_doc;
    bool m_receiptRunning = false;
};
