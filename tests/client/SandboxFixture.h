#pragma once

#include "ManualSessionClock.h"

#include "client/core/MemorySecureStore.h"
#include "client/core/SessionManager.h"
#include "client/core/TokenManager.h"
#include "sandbox/AuthenticationDomain.h"
#include "sandbox/ChallengeDomain.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

// The stand-in bank for one test program: the authentication and challenge domains over HTTPS, with the
// shared client pointed at it and pinned to its CA (the client reads that once, on first use, so make the
// fixture first). Settings and files go to Qt's test locations, the device token to memory, and the
// session countdown to a clock the test moves.
class SandboxFixture
{
public:
    SandboxFixture() : m_bank(std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR)))
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
        m_server.addDomain(std::make_unique<AuthenticationDomain>(m_bank));
        m_server.addDomain(std::make_unique<ChallengeDomain>(m_bank));
        if (!m_server.listen())
            qFatal("the sandbox did not start");
        qputenv("NORVIK_BASE_URL", m_server.baseUrl().toString().toUtf8());
        qputenv("NORVIK_PINNED_CERTIFICATES", SandboxServer::caCertificatePath().toUtf8());
    }

    SandboxServer &server() { return m_server; }
    SandboxBank &bank() { return *m_bank; }
    ManualSessionClock *clock() const { return m_clock; }

    // Before each test: the demo data as shipped, an empty journal and settings, no session, no device token.
    void reset()
    {
        m_bank->reset();
        m_server.clearJournal();
        m_server.clearFaults();
        QSettings().clear();
        SessionManager *manager = SessionManager::sharedSession();
        auto clock = std::make_unique<ManualSessionClock>();
        m_clock = clock.get();
        manager->setSessionClock(std::move(clock));
        manager->setSession(nullptr);
        manager->setSessionValid(false);
        manager->setRemainingSecondsForSessionExpire(0);
        TokenManager::setSecureStore(std::make_shared<MemorySecureStore>());
    }

    // The last request the sandbox received on a path.
    SandboxRequest last(const QString &path) const
    {
        const QList<SandboxRequest> journal = m_server.journal();
        for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
            if (it->path == path)
                return *it;
        }
        return {};
    }

private:
    std::shared_ptr<SandboxBank> m_bank;
    SandboxServer m_server;
    ManualSessionClock *m_clock = nullptr;
};
