/*
 * Wraps one repeating timer that serves a single callback at a time.
 */
#include "client/session/SessionClock.h"

#include <QTimer>

SessionClock::SessionClock() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(1000);
}

SessionClock::~SessionClock() = default;

void SessionClock::start(Tick tick)
{
    m_timer->stop();
    // Drops the previous callback, which would otherwise fire beside the new one.
    m_timer->disconnect();
    QObject::connect(m_timer.get(), &QTimer::timeout, std::move(tick));
    m_timer->start();
}

void SessionClock::stop()
{
    m_timer->stop();
}

bool SessionClock::isRunning() const
{
    return m_timer->isActive();
}
