#pragma once

#include "client/core/SessionClock.h"

// A session clock that beats only when the test says, so no test waits whole seconds.
class ManualSessionClock : public SessionClock
{
public:
    void start(Tick tick) override
    {
        m_tick = std::move(tick);
        m_running = true;
        ++starts;
    }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }

    void beat(int times = 1)
    {
        for (int i = 0; i < times && m_running; ++i)
            m_tick();
    }

    int starts = 0;

private:
    Tick m_tick;
    bool m_running = false;
};
