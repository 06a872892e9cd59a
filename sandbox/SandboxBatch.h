#pragma once

#include <mutex>
#include <utility>
#include <vector>

// Items one thread hands another, taken all at once: only the item that finds the batch empty asks for a wake, so a
// busy sender wakes the receiving thread once for many items rather than once for each.
template <class Item>
class SandboxBatch
{
public:
    // Any thread. True when the receiver must be woken to take the batch.
    bool add(Item item)
    {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
        return !std::exchange(m_wakeAsked, true);
    }

    // The receiver's thread, once woken: every item added since the last take, in order.
    std::vector<Item> takeAll()
    {
        const std::lock_guard lock(m_mutex);
        m_wakeAsked = false;
        return std::exchange(m_items, {});
    }

private:
    std::mutex m_mutex;
    std::vector<Item> m_items;
    bool m_wakeAsked = false;
};
