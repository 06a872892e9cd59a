/*
 * Gathers the changes made while perform() runs its updates, has the list apply them in one go,
 * then animates from the old places to the new. applyUpdate() fills in the cells' starting
 * rectangles; each animation step sets m_slideProgress and has the list lay out again, and slid()
 * gives the place in between. One slide runs at a time, as its state is shared.
 */
#include "platform/lists/ListBatchSlide.h"

#include "platform/lists/ListView.h"
#include "platform/views/ViewAnimation.h"

#include <QVariantAnimation>

ListBatchSlide::~ListBatchSlide()
{
    // A batch's completion must not run into a list that is going.
    if (m_slideAnimation) {
        // The animation belongs to the list and its callbacks capture this object, so both must be
        // cut here.
        m_slideAnimation->disconnect();
        delete m_slideAnimation;
    }
}

bool ListBatchSlide::collect(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted)
{
    if (!m_batch.collecting)
        return false;
    m_batch.deleted.append(deleted);
    m_batch.inserted.append(inserted);
    return true;
}

void ListBatchSlide::perform(const std::function<void()> &updates, const std::function<void(bool)> &completion)
{
    if (m_batch.collecting) {
        // Nested in a running batch: part of it.
        if (updates)
            updates();
        // Runs at once, before the outer batch is applied.
        if (completion)
            completion(true);
        return;
    }
    // The earlier slide jumps to its end first, since the new one takes over its rectangles and
    // progress.
    finishAnimation();
    m_batch.collecting = true;
    if (updates)
        updates();
    // Taking the batch out also ends the collecting, so changes made from here on are no longer
    // gathered.
    const Batch batch = std::exchange(m_batch, Batch());
    QHash<ReusableCell *, QRect> from;
    m_list->applyUpdate(batch.deleted, batch.inserted, &from);

    m_slidFrom = from;
    m_slideProgress = 0.0;
    // Puts the cells back at their old places before the first step.
    m_list->layoutItems();
    auto *animation = new QVariantAnimation(m_list);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ViewAnimation::milliseconds(slideSeconds));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_list, [this](const QVariant &value) {
        m_slideProgress = value.toDouble();
        m_list->layoutItems();
    });
    m_slideAnimation = animation;
    ViewAnimation::run(animation, [this, completion](bool finished) {
        // The slide's state is reset before the completion runs, so a new batch started there is
        // not disturbed.
        m_slidFrom.clear();
        m_slideProgress = 1.0;
        m_list->layoutItems();
        if (completion)
            completion(finished);
    });
}

void ListBatchSlide::finishAnimation()
{
    if (m_slideAnimation && m_slideAnimation->state() == QAbstractAnimation::Running)
        m_slideAnimation->setCurrentTime(m_slideAnimation->totalDuration());
}

QRect ListBatchSlide::slid(ReusableCell *cell, const QRect &rect) const
{
    const auto from = m_slidFrom.constFind(cell);
    if (from == m_slidFrom.cend())
        return rect;
    // A cell going from y 100 to 180 is at 120 when the progress is 0.25.
    const auto between = [this](int a, int b) { return a + qRound((b - a) * m_slideProgress); };
    return QRect(QPoint(between(from->x(), rect.x()), between(from->y(), rect.y())),
                 QSize(between(from->width(), rect.width()), between(from->height(), rect.height())));
}
