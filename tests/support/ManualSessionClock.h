#pragma once

#include "client/session/SessionClock.h"

// A session clock that beats only when the test says, so no test waits whole seconds.
class ManualSessionClock : public SessionClock
{
public:
    void start(Tick tick) override;
    void stop() override;
    bool isRunning() const override;

    void beat(int times = 1);

    int starts = 0;

private:
    Tick m_tick;
    bool m_running = false;
};
