#pragma once

#include <QPointer>

#include <functional>

class CollectionView;

// How the payments menu changes level: the collection reloads, and while shouldAnimate is set the rows of
// before slide out by the width as the new rows slide in from the other side: out to the left going down a
// level, out to the right when reverse is set (going back).
class PaymentsMenuFlowLayout
{
public:
    explicit PaymentsMenuFlowLayout(CollectionView *collectionView);

    bool reverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    bool shouldAnimate() const { return m_shouldAnimate; }
    void setShouldAnimate(bool animate) { m_shouldAnimate = animate; }

    // The completion runs once the new rows are in place (at once without animation), unless the collection
    // has gone by then.
    void reloadData(const std::function<void()> &completion);

private:
    QPointer<CollectionView> m_collectionView;
    bool m_reverse = false;
    bool m_shouldAnimate = false;
};
