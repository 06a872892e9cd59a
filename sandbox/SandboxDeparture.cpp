#include "sandbox/SandboxDeparture.h"

void SandboxDeparture::watch(std::function<void()> onLeave)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_left) {
            m_onLeave = std::move(onLeave);
            return;
        }
    }
    if (onLeave)
        onLeave();
}

void SandboxDeparture::leave()
{
    std::function<void()> onLeave;
    {
        const std::lock_guard lock(m_mutex);
        m_left = true;
        onLeave = std::exchange(m_onLeave, {});
    }
    // Outside the lock: it takes its keeper's, which may be calling watch() meanwhile.
    if (onLeave)
        onLeave();
}

bool SandboxDeparture::left() const
{
    const std::lock_guard lock(m_mutex);
    return m_left;
}
