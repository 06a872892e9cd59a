#pragma once

#include <functional>
#include <memory>

class QTimer;

// The beat of the session countdown: once a second on the main loop. Tests put in a clock they move by hand.
class SessionClock
{
public:
    using Tick = std::function<void()>;

    SessionClock();
    virtual ~SessionClock();

    // Starts beating anew, stopping a beat that runs.
    virtual void start(Tick tick);
    virtual void stop();
    virtual bool isRunning() const;

private:
    std::unique_ptr<QTimer> m_timer;
};
