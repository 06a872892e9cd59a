/*
 * Serves items from a hash; while unavailable, reads give nothing and writes are dropped, but
 * removal still works and items already held stay.
 */
#include "client/session/MemorySecureStore.h"

std::optional<QString> MemorySecureStore::read(const QString &key)
{
    if (!m_available)
        return std::nullopt;
    const auto it = m_items.constFind(key);
    if (it == m_items.cend())
        return std::nullopt;
    return *it;
}

void MemorySecureStore::write(const QString &key, const QString &value)
{
    if (m_available)
        m_items.insert(key, value);
}

void MemorySecureStore::remove(const QString &key)
{
    m_items.remove(key);
}
