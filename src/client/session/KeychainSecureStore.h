#pragma once

#include "client/session/SecureStore.h"

#include <memory>

// The platform's keychain (the desktop's secret service) under one service name. There is no insecure
// fallback: without a keychain nothing is stored. Writes run in the background, one after another.
class KeychainSecureStore : public SecureStore
{
public:
    static inline const QString defaultServiceName = QStringLiteral("Norvik");

    explicit KeychainSecureStore(QString serviceName = defaultServiceName);

    // Waits for the keychain's answer (read once at start-up, so the wait is short and rare).
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void waitForPendingWrites() override;
    // Whether the last read reached the keychain (one is made if none was); found or not, it answered.
    bool isAvailable() override;

private:
    QString m_serviceName;
    std::optional<bool> m_available;
    // Shared with the running jobs, which may outlive the store.
    std::shared_ptr<int> m_pending = std::make_shared<int>(0);
};
