#pragma once

#include <functional>
#include <mutex>

// Tells whoever keeps a request waiting (its turn with the picture readers) that the client which sent it has gone,
// so that the request is dropped and its bytes given back at once rather than when its turn comes. Any thread.
class SandboxDeparture
{
public:
    // Runs onLeave once the client leaves, at once when it has left already; replaces what was set before. An
    // empty one stops watching.
    void watch(std::function<void()> onLeave);
    // The client has gone.
    void leave();
    bool left() const;

private:
    mutable std::mutex m_mutex;
    bool m_left = false;
    std::function<void()> m_onLeave;
};
