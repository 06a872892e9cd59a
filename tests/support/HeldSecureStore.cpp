/*
 * Passes reads, writes and removals straight to the wrapped store, even before the release; only
 * the callbacks of whenReadable are held back. Early reads are counted, not blocked.
 */
#include "support/HeldSecureStore.h"

#include "client/session/MemorySecureStore.h"

HeldSecureStore::HeldSecureStore(MemorySecureStore &items) : m_items(items) {}

std::optional<QString> HeldSecureStore::read(const QString &key)
{
    m_blockingReads += !m_released;
    return m_items.read(key);
}

void HeldSecureStore::write(const QString &key, const QString &value)
{
    m_items.write(key, value);
}

void HeldSecureStore::remove(const QString &key)
{
    m_items.remove(key);
}

bool HeldSecureStore::isAvailable()
{
    m_blockingReads += !m_released;
    return m_items.isAvailable();
}

void HeldSecureStore::whenReadable(const QString &, QObject *context, std::function<void()> then)
{
    if (m_released)
        then();
    else
        m_waiting.emplace_back(context, std::move(then));
}

void HeldSecureStore::release()
{
    m_released = true;
    // The list is emptied before the loop, and a callback whose context has been deleted is
    // dropped.
    for (auto &[context, then] : std::exchange(m_waiting, {})) {
        if (context)
            QMetaObject::invokeMethod(context.data(), std::move(then), Qt::QueuedConnection);
    }
}
