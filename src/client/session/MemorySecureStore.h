#pragma once

#include "client/session/SecureStore.h"

#include <QHash>

// A secure store that keeps its items in memory, for tests. Share one object to stand for a store that
// outlives a restart.
class MemorySecureStore : public SecureStore
{
public:
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void waitForPendingWrites() override {}

private:
    QHash<QString, QString> m_items;
};
