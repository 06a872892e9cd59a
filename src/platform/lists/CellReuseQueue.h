#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class ReusableCell;

// Cell factories by reuse identifier and the idle cells waiting to be handed out again. Queued cells stay children
// of their list; the list hides those it has not handed out again by the end of its layout pass, so that a cell
// that only moves from one row to another is never hidden and shown.
class CellReuseQueue
{
public:
    using Factory = std::function<ReusableCell *()>;

    void registerFactory(const QString &identifier, Factory factory);
    bool isRegistered(const QString &identifier) const;

    // A queued cell of that identifier, prepared for reuse; else a new one from its factory; else null.
    ReusableCell *dequeue(const QString &identifier);
    void enqueue(ReusableCell *cell);
    void hideQueued();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QList<ReusableCell *>> m_queues;
};
