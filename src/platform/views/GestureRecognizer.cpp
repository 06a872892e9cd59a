/*
 * Filters the whole application's events and turns left-button presses, moves and releases on the
 * view or its descendants into pressed(), moved() and released(). The filter returns false on
 * every path, so the widgets still get their events. addToView() needs the application object to
 * exist.
 */
#include "platform/views/GestureRecognizer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

GestureRecognizer::~GestureRecognizer()
{
    removeFromView();
}

QWidget *GestureRecognizer::view() const
{
    return m_view;
}

void GestureRecognizer::addToView(QWidget *view)
{
    // Also ends a drag begun on the former view, so its moves are not reported for the new one.
    removeFromView();
    m_view = view;
    QCoreApplication::instance()->installEventFilter(this);
}

void GestureRecognizer::removeFromView()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_view = nullptr;
    m_tracking = false;
}

bool GestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!m_view || !target || (target != m_view && !m_view->isAncestorOf(target)))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A new event may take the place of the one before it in the same millisecond; its type tells them apart.
    if (mouse == m_lastEvent && mouse->timestamp() == m_lastTimestamp && type == m_lastType)
        return false;
    // Kept only to compare addresses, never read through: the event may be gone by the next call.
    m_lastEvent = mouse;
    m_lastTimestamp = mouse->timestamp();
    m_lastType = type;

    const QPointF global = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_tracking = true;
        pressed(global, target);
    } else if (type == QEvent::MouseMove && m_tracking) {
        // Without a press on the view first, moves are mere hovering and are dropped.
        moved(global);
    } else if (type == QEvent::MouseButtonRelease && m_tracking && mouse->button() == Qt::LeftButton) {
        m_tracking = false;
        released(global);
    }
    return false;
}
