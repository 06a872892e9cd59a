/*
 * One first-in, first-out queue for the whole process, created at its first use.
 */
#include "app/shared/AlertQueue.h"

void AlertQueue::add(QWidget *parent, const Setup &setup)
{
    waiting().append(Waiting{QPointer<QWidget>(parent), parent != nullptr, setup});
}

AlertQueue::Setup AlertQueue::takeNext()
{
    while (!waiting().isEmpty()) {
        const Waiting next = waiting().takeFirst();
        // The QPointer is null both for a request made without a parent and for one whose parent
        // has gone; hadParent tells them apart.
        if (!next.hadParent || next.parent)
            return next.setup;
    }
    return nullptr;
}

void AlertQueue::clear()
{
    waiting().clear();
}

int AlertQueue::size()
{
    return int(waiting().size());
}

QList<AlertQueue::Waiting> &AlertQueue::waiting()
{
    static QList<Waiting> queue;
    return queue;
}
