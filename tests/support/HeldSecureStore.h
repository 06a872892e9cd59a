#pragma once

#include "client/session/SecureStore.h"

#include <QPointer>
#include <vector>

class MemorySecureStore;

// A secure store whose first answer comes only when the test releases it, as a keychain that is still being read:
// what waits for it without blocking is told then. Its items are those of the store given, which must outlive it.
class HeldSecureStore : public SecureStore
{
public:
    explicit HeldSecureStore(MemorySecureStore &items);

    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    bool isAvailable() override;
    void waitForPendingWrites() override {}
    void whenReadable(const QString &key, QObject *context, std::function<void()> then) override;

    // The answer comes: what waits for it is told at the next turn of the event loop.
    void release();
    // The reads and availability checks made before the release: each would have blocked the app until the answer.
    int blockingReads() const { return m_blockingReads; }

private:
    MemorySecureStore &m_items;
    bool m_released = false;
    int m_blockingReads = 0;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};
