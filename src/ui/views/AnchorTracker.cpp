/*
 * An event filter on the anchor and its chain of parents turns their geometry and visibility
 * events into one signal.
 */
#include "ui/views/AnchorTracker.h"

#include <QEvent>
#include <QWidget>

AnchorTracker::AnchorTracker(QWidget *anchor, QObject *parent) : QObject(parent), m_anchor(anchor)
{
    watch();
}

void AnchorTracker::watch()
{
    // Former ancestors must lose the filter, or their moves would still emit changed().
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *widget = m_anchor; widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
}

bool AnchorTracker::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watch();
        Q_EMIT changed();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Q_EMIT changed();
        break;
    default:
        break;
    }
    // The filter just observes; the widgets still handle the event.
    return false;
}
