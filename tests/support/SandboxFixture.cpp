#include "support/SandboxFixture.h"

#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/requests/authentication/LoginService.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "support/BankFront.h"
#include "support/ManualSessionClock.h"
#include "support/StandInNetwork.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The rounds of the passwords and PINs the bank keeps: the tests that use this fixture test the app, not what a
// digest costs (tests/sandbox does), and they log in hundreds of times.
constexpr int fixtureSecretRounds = 1;

// A call to any route of the sandbox, for the routes that no endpoint class sends yet.
class SandboxCallService : public Service
{
public:
    SandboxCallService(qint32 method, const QString &path, bool authenticated)
        : Service({.method = method, .path = path, .token = authenticated, .encoder = Json})
    {
    }
};

} // namespace

SandboxFixture::SandboxFixture() : SandboxFixture(Options{}) {}

SandboxFixture::SandboxFixture(Options options)
    : m_bank(std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR), fixtureSecretRounds)),
      m_options(options)
{
    m_bank->setCountEveryWrongOldPassword(m_options.countEveryWrongOldPassword);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("NorvikTests"));
    SandboxRouteGroups::registerAll(m_server, m_bank);
    if (!m_server.listen())
        qFatal("the sandbox did not start");
    if (m_options.behindFront)
        m_front = std::make_unique<BankFront>(m_server.port());
    qputenv("NORVIK_BASE_URL", (m_front ? m_front->baseUrl() : m_server.baseUrl()).toString().toUtf8());
    qputenv("NORVIK_PINNED_CERTIFICATES", SandboxServer::caCertificatePath().toUtf8());
    qputenv("NORVIK_TIMEOUT",
            m_options.clientTimeoutMs > 0 ? QByteArray::number(m_options.clientTimeoutMs / 1000.0) : QByteArray());
    if (m_options.overHttps || m_options.behindFront)
        return;
    // The client's child, so that its kept connections are dropped with its own (AppFixture::dropKeptConnections).
    m_network = new StandInNetwork(m_server, Quillon::sharedClient());
    Quillon::sharedClient()->setNetwork(m_network);
}

SandboxFixture::~SandboxFixture()
{
    if (!m_network)
        return;
    Quillon::sharedClient()->setNetwork(nullptr);
    delete m_network;
}

void SandboxFixture::reset()
{
    m_bank->reset();
    m_bank->setCountEveryWrongOldPassword(m_options.countEveryWrongOldPassword);
    m_server.clearJournal();
    m_server.clearFaults();
    if (m_front)
        m_front->setMode(BankFront::Mode::PassThrough);
    QSettings().clear();
    // The sessions' countdowns beat on a clock the test moves, as start-up installs the app's.
    m_clock = std::make_shared<ManualSessionClock>();
    SessionCalls *calls = SessionCalls::shared();
    calls->installClock(m_clock);
    calls->endSession();
    TokenManager::setSecureStore(std::make_shared<MemorySecureStore>());
    // As at the app's start: no change of an earlier test is open.
    SessionCalls::shared()->startOpenChangesWith(TokenManager::secureStore());
}

QString SandboxFixture::sessionToken()
{
    const Session *session = SessionCalls::shared()->session();
    return session ? session->token() : QString();
}

SandboxRequest SandboxFixture::last(const QString &path) const
{
    const QList<SandboxRequest> journal = m_server.journal();
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

bool SandboxFixture::logIn(const QString &username, const QString &password)
{
    const auto login = std::make_shared<LoginService>(username, password);
    const CallOutcome outcome = callThrough(login);
    SessionCalls::shared()->takeLogin(*login, outcome.result());
    return outcome.successes() == 1;
}

CallOutcome SandboxFixture::call(const QByteArray &method, const QString &path, const QVariantMap &query,
                                 const QVariantMap &body, bool authenticated)
{
    static const QList<QByteArray> methods{"GET", "POST", "PUT", "DELETE"};
    auto service = std::make_shared<SandboxCallService>(qint32(methods.indexOf(method)), path, authenticated);
    service->queryParameters().insert(query);
    service->bodyParameters().insert(body);
    return callThrough(service);
}
