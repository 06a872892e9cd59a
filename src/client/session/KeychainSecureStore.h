#pragma once

#include "client/session/SecureStore.h"

#include <QPointer>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

// The platform's keychain (the desktop's secret service) under one service name. There is no insecure
// fallback: without a keychain nothing is stored. Every job runs on the keychain's own thread (KeychainThread),
// one after another: writes in the background, reads waited for. A start may hold the jobs back while its first
// screen is made, as the keychain's library and the session it opens take tens of milliseconds of the machine.
class KeychainSecureStore : public SecureStore
{
public:
    static inline const QString defaultServiceName = QStringLiteral("Norvik");

    explicit KeychainSecureStore(QString serviceName = defaultServiceName);

    // Starts reading the item now, so that the app goes on while the keychain answers (its first answer in a
    // process takes tens of milliseconds): the item's next read takes that answer instead of asking again. A write
    // or deletion of the item before then drops it.
    void readAhead(const QString &key);
    // Jobs asked for from now on wait, in order, until releaseJobs(); one waited for (a read, the availability, the
    // pending writes) releases them.
    void holdJobs();
    void releaseJobs();
    // Waits for the keychain's answer.
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void waitForPendingWrites() override;
    // Starts a read ahead of the item unless one is under way, and calls back once it has answered.
    void whenReadable(const QString &key, QObject *context, std::function<void()> then) override;
    // Whether the last read reached the keychain (the read ahead's answer, else one is made if none was); found or
    // not, it answered.
    bool isAvailable() override;

private:
    struct Answer
    {
        std::optional<QString> value;
        bool reached = false;
    };

    // Main thread only: who waits for the read ahead's answer.
    using Waiters = std::vector<std::pair<QPointer<QObject>, std::function<void()>>>;

    std::shared_future<Answer> ask(const QString &key, std::function<void()> answered = {});
    void send(std::function<void()> job);
    void dropReadAhead(const QString &key);

    QString m_serviceName;
    std::optional<bool> m_available;
    QString m_aheadKey;
    std::shared_future<Answer> m_ahead;
    std::shared_ptr<Waiters> m_aheadWaiters;
    bool m_holding = false;
    std::vector<std::function<void()>> m_held;
    // Shared with the running jobs, which may outlive the store.
    std::shared_ptr<std::atomic<int>> m_pending = std::make_shared<std::atomic<int>>(0);
};
