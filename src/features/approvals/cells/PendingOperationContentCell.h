#pragma once

#include "features/approvals/cells/OperationContentCellDelegate.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <memory>

class CollectionView;
class PendingOperationContentCellDelegate;
class PendingOperationGroupWrapper;
class PendingOperationWrapper;

// The body of an open group: five summary rows of the balance check (balance, amount selected, state, shortfall,
// selected count), a separator, then one card per operation (only the selected ones while locked). A tap on a
// card asks the delegate to flip its selection, which also runs the balance check; the rows and the card are then
// drawn again. It only shows its group, held weakly, and shows nothing once the group has gone.
class PendingOperationContentCell : public CollectionViewCell,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegate,
                                    public OperationContentCellDelegate
{
    Q_OBJECT

public:
    static constexpr int summaryRowHeight = 60;
    static constexpr int separatorHeight = 10;
    static constexpr int summaryRows = 5;

    explicit PendingOperationContentCell(QWidget *parent = nullptr);
    ~PendingOperationContentCell() override;

    // 310 + 250 for each operation (each selected one when selectedOnly), counted without laying anything out.
    static double expectedCellSizeForWrapper(const PendingOperationGroupWrapper &group, bool selectedOnly = false);

    void setDelegate(PendingOperationContentCellDelegate *delegate) { m_delegate = delegate; }
    void setWrapper(const std::shared_ptr<PendingOperationGroupWrapper> &wrapper);
    std::shared_ptr<PendingOperationGroupWrapper> wrapper() const { return m_wrapper.lock(); }
    void setIndexPath(const IndexPath &indexPath) { m_indexPath = indexPath; }
    IndexPath indexPath() const { return m_indexPath; }
    bool lockedData() const { return m_lockedData; }
    void setLockedData(bool locked) { m_lockedData = locked; }
    CollectionView *collection() const { return m_collection; }

    // The summary row's value text and colour, as shown.
    static QString summaryValue(const PendingOperationGroupWrapper &group, int row);
    static QColor summaryValueColor(const PendingOperationGroupWrapper &group, int row);

    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return {}; }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    void requestDetailForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The card's operation: the r-th selected one while locked, else the r-th one.
    std::shared_ptr<PendingOperationWrapper> operationAt(int item) const;

    std::weak_ptr<PendingOperationGroupWrapper> m_wrapper;
    PendingOperationContentCellDelegate *m_delegate = nullptr;
    IndexPath m_indexPath;
    bool m_lockedData = false;
    CollectionView *m_collection;
};
