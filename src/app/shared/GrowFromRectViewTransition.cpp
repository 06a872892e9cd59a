/*
 * Animates a detail screen's geometry between a row's rectangle and the whole container, with
 * m_presenting choosing the direction.
 */
#include "app/shared/GrowFromRectViewTransition.h"

#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewController.h"
#include "platform/views/WindowOverlays.h"

#include <QPropertyAnimation>

QRect GrowFromRectViewTransition::startFrame(const QWidget *detail, const QWidget *container) const
{
    // Dismissal starts from where the screen is now, which need not be the full container.
    if (!m_presenting)
        return detail->geometry();
    return detail->size().isEmpty() ? container->rect() : m_originFrame;
}

QRect GrowFromRectViewTransition::endFrame(const QWidget *, const QWidget *container) const
{
    return m_presenting ? container->rect() : m_originFrame;
}

void GrowFromRectViewTransition::animateTransition(QWidget *container, ViewController *from, ViewController *to,
                                                   std::function<void()> completion)
{
    QWidget *detail = m_presenting ? to : from;
    const QRect end = endFrame(detail, container);
    detail->setGeometry(startFrame(detail, container));
    detail->raise();
    // Raising the detail screen could cover the window's overlays, so they are raised after it.
    WindowOverlays::raise(container);
    // The completion runs whatever flag the animation reports.
    ViewAnimation::run(ViewAnimation::property(detail, "geometry", end, m_duration),
                       [completion = std::move(completion)](bool) { completion(); });
}
