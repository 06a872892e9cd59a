/*
 * Declares the screen that lists scheduled transfers and acts as both data source and delegate of
 * its own grid. Loading fills two lists by state, the segment picks which becomes the shown one,
 * and the grid's callbacks answer from that.
 */
#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <memory>

class CollectionView;
class SegmentedControl;
class SessionCalls;
class TransferWrapper;

// The customer's scheduled transfers, active or suspended by segment, as the server lists them; a card opens its
// detail and the add button starts a scheduled transfer. Loads on every appearance.
class SchedulingViewController : public GenericViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegate
{
    Q_OBJECT

public:
    using Transfers = QList<std::shared_ptr<TransferWrapper>>;
    explicit SchedulingViewController(SessionCalls &calls, QWidget *parent = nullptr);

    CollectionView *collectionView() const { return m_collectionView; }
    SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    QAction *addItem() const { return m_addItem; }
    // The cards of the selected segment only, not all that was loaded.
    const Transfers &items() const { return m_items; }

    // Needs the views built by viewDidLoad; the empty view's retry calls it as well as each
    // appearance.
    void populateSchedulings();
    void addSchedule();

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    void didPressedSegmentedControl();
    void openDetail(const TransferWrapper &transfer);

    CollectionView *m_collectionView = nullptr;
    SegmentedControl *m_segmentedControl = nullptr;
    QAction *m_addItem = nullptr;
    // Both states are kept from one reply, so changing the segment only swaps lists.
    Transfers m_activeList;
    Transfers m_suspendedList;
    // A copy of one of the two lists above. Change those and then run didPressedSegmentedControl,
    // or the grid keeps showing the old items.
    Transfers m_items;
};
