#pragma once

#include "platform/lists/IndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

class ListView;
class QVariantAnimation;
class ReusableCell;

// A list's batch of updates: the inserts and deletes made inside it are applied as one change, and the rows that
// stay slide from where they were to their new places; the completion runs once the slide ends (never, when the
// list is deleted first).
class ListBatchSlide
{
public:
    // How long the slide lasts, and the list's animated scrolls.
    static constexpr double slideSeconds = 0.3;

    explicit ListBatchSlide(ListView *list) : m_list(list) {}
    ~ListBatchSlide();

    void perform(const std::function<void()> &updates, const std::function<void(bool)> &completion);
    // Collects the change into the batch being made; false when none is (the change is for the list to apply).
    bool collect(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted);
    // Where the cell shows on its way to rect (content coordinates): rect itself once it has arrived.
    QRect slid(ReusableCell *cell, const QRect &rect) const;
    // The cell leaves the list: it slides no more.
    void forget(ReusableCell *cell) { m_slidFrom.remove(cell); }

private:
    struct Batch
    {
        bool collecting = false;
        QList<IndexPath> deleted;
        QList<IndexPath> inserted;
    };

    void finishAnimation();

    ListView *m_list;
    Batch m_batch;
    QHash<ReusableCell *, QRect> m_slidFrom; // the cells of the running slide
    double m_slideProgress = 1.0;
    QPointer<QVariantAnimation> m_slideAnimation;
};
