/*
 * Runs the stored tick synchronously from beat().
 */
#include "support/ManualSessionClock.h"

void ManualSessionClock::start(Tick tick)
{
    m_tick = std::move(tick);
    m_running = true;
    ++starts;
}

void ManualSessionClock::stop()
{
    m_running = false;
}

bool ManualSessionClock::isRunning() const
{
    return m_running;
}

void ManualSessionClock::beat(int times)
{
    // The flag is read before each tick, so a tick that calls stop() ends the loop.
    for (int i = 0; i < times && m_running; ++i)
        m_tick();
}
