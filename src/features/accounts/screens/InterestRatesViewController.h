/*
 * Declares a list screen that serves as data source and delegate of its own collection view. The
 * loaded rates are the only data it holds, and the overrides answer the list from them.
 */
#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <memory>

class CollectionView;
class RateWrapper;
class SessionCalls;

// The term-deposit rates as cards, one per rate band, in the server's order.
class InterestRatesViewController : public GenericViewController,
                                    public CollectionViewDataSource,
                                    public CollectionViewDelegate
{
    Q_OBJECT

public:
    // Both the margin around the cards and the amount taken twice from their width, so the two
    // stay in step.
    static constexpr int inset = 25;

    explicit InterestRatesViewController(SessionCalls &calls, QWidget *parent = nullptr);

    CollectionView *collectionView() const { return m_collectionView; }
    const QList<std::shared_ptr<RateWrapper>> &rates() const { return m_rates; }

    // Starts a new request; the rates change only when its answer comes.
    void loadRates();

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *collectionView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null until viewDidLoad, then owned by this screen as its child.
    CollectionView *m_collectionView = nullptr;
    QList<std::shared_ptr<RateWrapper>> m_rates;
};
