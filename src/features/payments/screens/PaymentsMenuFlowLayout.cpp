#include "features/payments/screens/PaymentsMenuFlowLayout.h"

#include "platform/lists/CollectionView.h"
#include "ui/views/Animation.h"

#include <memory>

PaymentsMenuFlowLayout::PaymentsMenuFlowLayout(CollectionView *collectionView) : m_collectionView(collectionView) {}

void PaymentsMenuFlowLayout::reloadData(const std::function<void()> &completion)
{
    if (!m_collectionView)
        return;
    QPointer<CollectionView> collection = m_collectionView;
    if (m_shouldAnimate && collection->parentWidget()) {
        // The snapshot of the rows of before slides away while the reloaded collection slides in. The slide
        // may end at once (instant animations): the completion waits for both.
        auto pending = std::make_shared<int>(2);
        const auto finish = [collection, completion, pending] {
            if (--*pending == 0 && collection && completion)
                completion();
        };
        Animation::animateSlidingRefreshForView(collection, collection->parentWidget(),
                                                m_reverse ? Animation::SlideRight : Animation::SlideLeft,
                                                [finish](bool) { finish(); });
        collection->reloadData();
        finish();
        return;
    }
    collection->reloadData();
    if (completion)
        completion();
}
