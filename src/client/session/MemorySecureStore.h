#pragma once

#include "client/session/SecureStore.h"

#include <QHash>

// A secure store that keeps its items in memory, for tests. Share one object to stand for a store that
// outlives a restart. Made unavailable, it keeps nothing, as a keychain that cannot be reached.
class MemorySecureStore : public SecureStore
{
public:
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void waitForPendingWrites() override {}
    bool isAvailable() override { return m_available; }
    void setAvailable(bool available) { m_available = available; }

private:
    QHash<QString, QString> m_items;
    bool m_available = true;
};
