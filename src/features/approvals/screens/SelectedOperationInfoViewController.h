#pragma once

#include "app/base/GenericViewController.h"
#include "platform/Decimal.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QHash>
#include <memory>

class CollectionView;
class PendingOperationWrapper;
class SessionCalls;

// The body of the selection totals alert: the sums of the selected operations per currency, in three sections:
// all of them, the instant ones (no other signature needed, not scheduled) and the scheduled ones.
class SelectedOperationInfoViewController : public GenericViewController,
                                            public CollectionViewDataSource,
                                            public CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr int headerHeight = 25;
    static constexpr int rowHeight = 50;
    static constexpr int alertWidth = 300;

    // Sums by currency, the currencies in the order they first come.
    struct Sums
    {
        QStringList currencies;
        QHash<QString, Decimal> values;
    };
    struct Totals
    {
        Sums total;
        Sums instant;
        Sums scheduled;
        qint64 count = 0;
    };

    explicit SelectedOperationInfoViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~SelectedOperationInfoViewController() override;

    // The sums of the operations; a currency whose sum comes to 0 is not listed.
    static Totals totalsOf(const QList<std::shared_ptr<PendingOperationWrapper>> &selected);
    // 300 wide, 100 + 50 for each listed currency, at most 200.
    static QSize alertSize(const Totals &totals);
    // The totals of the selected operations in the shared alert over the parent, with a close button.
    static void showAlert(GenericViewController *parent,
                          const QList<std::shared_ptr<PendingOperationWrapper>> &selected);

    void setTotals(const Totals &totals) { m_totals = totals; }
    const Totals &totals() const { return m_totals; }
    CollectionView *collection() const { return m_collection; }

    int numberOfSectionsInCollectionView(CollectionView *) override { return 3; }
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QWidget *viewForSupplementaryElementOfKind(CollectionView *collectionView, CollectionElementKind kind,
                                               const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize referenceSizeForHeaderInSection(CollectionView *collectionView, int section) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return {}; }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const Sums *sumsOf(int section) const;

    Totals m_totals;
    CollectionView *m_collection = nullptr;
};
