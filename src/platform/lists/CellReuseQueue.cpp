/*
 * Hands out cells by identifier, taking an idle one before calling the factory; enqueue brings
 * them back.
 */
#include "platform/lists/CellReuseQueue.h"

#include "platform/lists/ReusableCell.h"

void CellReuseQueue::registerFactory(const QString &identifier, Factory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

bool CellReuseQueue::isRegistered(const QString &identifier) const
{
    return m_factories.contains(identifier);
}

ReusableCell *CellReuseQueue::dequeue(const QString &identifier)
{
    QList<ReusableCell *> &queue = m_queues[identifier];
    if (!queue.isEmpty()) {
        // The cell queued last goes out first and leaves the queue, so it has one user at a time.
        ReusableCell *cell = queue.takeLast();
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_factories.constFind(identifier);
    if (factory == m_factories.constEnd())
        return nullptr;
    ReusableCell *cell = (*factory)();
    // enqueue files the cell under this identifier, so without it the cell would land in another
    // queue.
    if (cell)
        cell->m_reuseIdentifier = identifier;
    return cell;
}

void CellReuseQueue::enqueue(ReusableCell *cell)
{
    // The cell must not be null or already queued.
    m_queues[cell->reuseIdentifier()].append(cell);
}

void CellReuseQueue::hideQueued()
{
    for (const QList<ReusableCell *> &queue : std::as_const(m_queues)) {
        for (ReusableCell *cell : queue)
            cell->hide();
    }
}
