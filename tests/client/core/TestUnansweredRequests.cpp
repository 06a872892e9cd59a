#include "client/core/FailureMessage.h"
#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/core/ServiceConfiguration.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"
#include "sandbox/SandboxServer.h"
#include "support/BankFront.h"
#include "support/PingRoutes.h"
#include "support/StandInTls.h"
#include "support/TestRegistry.h"

#include <QSslServer>
#include <QTest>

namespace TestUnansweredRequestsScope {

// Where the call goes and how it fails there.
enum class Bank {
    Refusing,      // the port is closed
    ClosingAtOnce, // accepts, then closes before the handshake
    SwallowingHandshake,
    Unnamed,              // a host name that does not resolve
    Impostor,             // a certificate from another CA: the pin refuses it in the handshake
    WrongHost,            // the pinned CA's certificate for another host
    LeafOnly,             // shows its certificate without the chain: the pinned-key check refuses it once encrypted
    LosingReply,          // acts, then closes instead of answering
    DroppingRequest,      // reads the request, then closes
    Slow,                 // answers after the client's deadline
    KeptAliveLosingReply, // the same as LosingReply, on a connection an earlier call left open
};

// What one call of a request unsafe to repeat came to.
struct Ended
{
    int failures = 0;
    int successes = 0;
    Error error;
};

// A TLS server that shows the stand-in's certificate alone, without the CA that issued it, and counts the bytes
// that arrive once its handshake is done.
class LeafOnlyServer : public QSslServer
{
public:
    LeafOnlyServer()
    {
        setSslConfiguration(StandInTls::serverConfiguration(false));
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received += socket->readAll().size(); });
        });
        listen(QHostAddress::LocalHost);
    }

    QUrl baseUrl() const { return QUrl(u"https://127.0.0.1:%1/internet-banking/api/internet/"_qs.arg(serverPort())); }

    qint64 received = 0;
};

// A client pinned to the stand-in's CA with a short deadline, its entry, and the unknown outcomes the entry handed
// on.
struct PinnedClient
{
    PinnedClient(const QUrl &base, int timeout) : client(configuration(base, timeout)), calls(&client)
    {
        calls.installOutcomeUnknown([this](const RestService &) { ++toldUnknown; });
    }

    static ServiceConfiguration configuration(const QUrl &base, int timeout)
    {
        ServiceConfiguration configuration;
        configuration.serviceEndpoint = base;
        configuration.timeoutMilliseconds = timeout;
        configuration.pinnedCertificates =
            ServiceConfiguration::loadCertificates({SandboxServer::caCertificatePath()}, &configuration.pinningError);
        return configuration;
    }

    Quillon client;
    SessionCalls calls;
    int toldUnknown = 0;
};

std::shared_ptr<RestService> ping()
{
    return std::make_shared<Service>(RestService::Descriptor{.path = QStringLiteral("ping")});
}

// A request that moves money, as far as the client can tell.
std::shared_ptr<RestService> payment()
{
    return std::make_shared<Service>(RestService::Descriptor{.method = RestService::POST,
                                                             .path = QStringLiteral("echo"),
                                                             .encoder = RestService::Json,
                                                             .unsafeToRepeat = true});
}

// Whether an unsafe call left unanswered is told as one that may have been executed, or as an ordinary failure
// that can be tried again: only a request that certainly never left is the latter. Each case runs against a
// local server over real TLS, with the client pinned to the stand-in's CA.
class TestUnansweredRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<BankFront> m_front;
    std::unique_ptr<LeafOnlyServer> m_leafOnly;

    QUrl baseFor(Bank bank)
    {
        switch (bank) {
        case Bank::Refusing:
        case Bank::ClosingAtOnce:
        case Bank::SwallowingHandshake:
            m_front = std::make_unique<BankFront>();
            m_front->setMode(bank == Bank::Refusing            ? BankFront::Mode::Refuse
                                 : bank == Bank::ClosingAtOnce ? BankFront::Mode::CloseBeforeHandshake
                                                               : BankFront::Mode::SwallowHandshake);
            return m_front->baseUrl();
        case Bank::Unnamed:
            return QUrl(QStringLiteral("https://no-such-bank.invalid/internet-banking/api/internet/"));
        case Bank::LeafOnly:
            m_leafOnly = std::make_unique<LeafOnlyServer>();
            return m_leafOnly->baseUrl();
        default:
            break;
        }
        m_server = std::make_unique<SandboxServer>(bank == Bank::Impostor        ? SandboxServer::Identity::Impostor
                                                       : bank == Bank::WrongHost ? SandboxServer::Identity::WrongHost
                                                                                 : SandboxServer::Identity::Trusted);
        m_server->addRoutes(std::make_unique<PingRoutes>());
        if (!m_server->listen())
            qFatal("the sandbox did not start");
        if (bank == Bank::LosingReply || bank == Bank::KeptAliveLosingReply)
            m_server->setFault("POST", QStringLiteral("echo"), {.dropReply = true});
        if (bank == Bank::DroppingRequest)
            m_server->setFault("POST", QStringLiteral("echo"), {.dropConnection = true});
        if (bank == Bank::Slow)
            m_server->setFault("POST", QStringLiteral("echo"), {.delayMs = 1500});
        return m_server->baseUrl();
    }

    static std::shared_ptr<Ended> run(SessionCalls &calls, const std::shared_ptr<RestService> &request,
                                      QObject *context)
    {
        auto ended = std::make_shared<Ended>();
        CallPolicy policy;
        policy.telling.way = CallPolicy::Telling::SessionCodesOnly;
        calls.call(
            request, context, policy, [ended](const QVariant &) { ++ended->successes; },
            [ended](const Error &error) {
                ++ended->failures;
                ended->error = error;
            });
        return ended;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_server.reset();
        m_front.reset();
        m_leafOnly.reset();
    }

    void onlyARequestThatNeverLeftIsAnOrdinaryFailure_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<qint64>("transportCode");
        QTest::addColumn<int>("received"); // requests the bank read
        QTest::newRow("refused") << int(Bank::Refusing) << false << qint64(UrlError::CannotConnectToHost) << 0;
        // The client held no connection through its handshake, and Qt pairs a request with a connection only once
        // one is: the request waited on that one, which closed or stalled before it was encrypted.
        QTest::newRow("closed before the handshake")
            << int(Bank::ClosingAtOnce) << false << qint64(UrlError::NetworkConnectionLost) << 0;
        QTest::newRow("handshake never completed")
            << int(Bank::SwallowingHandshake) << false << qint64(UrlError::CannotConnectToHost) << 0;
        QTest::newRow("host not found") << int(Bank::Unnamed) << false << qint64(UrlError::CannotFindHost) << 0;
        QTest::newRow("handshake failed on the pin")
            << int(Bank::Impostor) << false << qint64(UrlError::ServerCertificateUntrusted) << 0;
        QTest::newRow("handshake failed on the host name")
            << int(Bank::WrongHost) << false << qint64(UrlError::ServerCertificateUntrusted) << 0;
        QTest::newRow("pinned key missing from the peer's chain")
            << int(Bank::LeafOnly) << false << qint64(UrlError::ServerCertificateUntrusted) << 0;
        QTest::newRow("reply lost after the bank acted")
            << int(Bank::LosingReply) << true << qint64(UrlError::NetworkConnectionLost) << 1;
        QTest::newRow("connection dropped once the request was read")
            << int(Bank::DroppingRequest) << true << qint64(UrlError::NetworkConnectionLost) << 1;
        QTest::newRow("answer later than the deadline") << int(Bank::Slow) << true << qint64(UrlError::TimedOut) << 1;
        // A kept-alive connection has no handshake: a failure there says nothing of what was written.
        QTest::newRow("reply lost on a kept-alive connection")
            << int(Bank::KeptAliveLosingReply) << true << qint64(UrlError::NetworkConnectionLost) << 2;
    }
    void onlyARequestThatNeverLeftIsAnOrdinaryFailure()
    {
        QFETCH(int, bank);
        QFETCH(bool, unknown);
        QFETCH(qint64, transportCode);
        QFETCH(int, received);
        PinnedClient pinned(baseFor(Bank(bank)), 400);
        SessionCalls &calls = pinned.calls;
        QObject context;

        if (Bank(bank) == Bank::KeptAliveLosingReply) {
            const auto first = run(calls, ping(), &context);
            QVERIFY(QTest::qWaitFor([&first] { return first->successes == 1; }, 10000));
        }
        const auto ended = run(calls, payment(), &context);
        QVERIFY(QTest::qWaitFor([&ended] { return ended->failures + ended->successes > 0; }, 15000));

        QCOMPARE(ended->failures, 1);
        if (unknown) {
            QCOMPARE(ended->error.domain(), RestService::errorDomain);
            QCOMPARE(ended->error.code(), qint64(RestService::OutcomeUnknown));
            QVERIFY(ended->error.underlyingError());
            QCOMPARE(ended->error.underlyingError()->code(), transportCode);
        } else {
            QCOMPARE(ended->error.domain(), UrlError::domain);
            QCOMPARE(ended->error.code(), transportCode);
            QVERIFY(UrlError::wasNotSent(ended->error));
        }
        QCOMPARE(pinned.toldUnknown, unknown ? 1 : 0);
        QCOMPARE(m_server ? int(m_server->journal().size()) : 0, received);
        if (m_leafOnly)
            QCOMPARE(m_leafOnly->received, 0);
    }

    // A change that declares nothing may move money as well as one declared unsafe: left unanswered, its outcome is
    // unknown too. Only a change declared harmless to repeat fails as an ordinary failure; a read declares nothing.
    void aChangeThatDeclaresNothingIsUnsafeToRepeat_data()
    {
        QTest::addColumn<bool>("unsafe");
        QTest::addColumn<bool>("harmless");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("declaring nothing") << false << false << true;
        QTest::newRow("declared unsafe") << true << false << true;
        QTest::newRow("declared harmless") << false << true << false;
    }
    void aChangeThatDeclaresNothingIsUnsafeToRepeat()
    {
        QFETCH(bool, unsafe);
        QFETCH(bool, harmless);
        QFETCH(bool, unknown);
        QVERIFY(!Service(RestService::Descriptor{.path = QStringLiteral("ping")}).unsafeToRepeat());
        PinnedClient pinned(baseFor(Bank::LosingReply), 400);
        QObject context;
        const auto change = std::make_shared<Service>(RestService::Descriptor{.method = RestService::POST,
                                                                              .path = QStringLiteral("echo"),
                                                                              .encoder = RestService::Json,
                                                                              .unsafeToRepeat = unsafe,
                                                                              .repeatHarmless = harmless});
        QCOMPARE(change->unsafeToRepeat(), unknown);
        const auto ended = run(pinned.calls, change, &context);
        QVERIFY(QTest::qWaitFor([&ended] { return ended->failures + ended->successes > 0; }, 15000));
        QCOMPARE(ended->failures, 1);
        QCOMPARE(ended->error.domain() == RestService::errorDomain
                     && ended->error.code() == qint64(RestService::OutcomeUnknown),
                 unknown);
        QCOMPARE(pinned.toldUnknown, unknown ? 1 : 0);
        QCOMPARE(m_server->journal().size(), 1);
    }

    // Qt pairs a request with a connection only once one is ready. A payment that finds the one open connection
    // busy has a new connection started for it; when that one's handshake is never answered and the busy one frees
    // first, the payment goes out there, the bank acts and its answer comes too late: a connection started for the
    // request and never encrypted is no evidence that nothing was written.
    void aRequestThatWaitedOnAStalledHandshakeMayHaveGoneOutOnAnother()
    {
        m_server = std::make_unique<SandboxServer>();
        m_server->addRoutes(std::make_unique<PingRoutes>());
        QVERIFY(m_server->listen());
        m_server->setFault("GET", QStringLiteral("ping"), {.delayMs = 500});
        m_server->setFault("POST", QStringLiteral("echo"), {.delayMs = 5000});
        m_front = std::make_unique<BankFront>(quint16(m_server->baseUrl().port()));
        PinnedClient pinned(m_front->baseUrl(), 2000);
        SessionCalls &calls = pinned.calls;
        QObject context;

        const auto load = run(calls, ping(), &context);
        QVERIFY(QTest::qWaitFor([this] { return m_server->journal().size() == 1; }, 5000));
        m_front->setModeForNewConnections(BankFront::Mode::SwallowHandshake);
        const auto ended = run(calls, payment(), &context);
        QVERIFY(QTest::qWaitFor([&ended] { return ended->failures + ended->successes > 0; }, 15000));

        QCOMPARE(load->successes, 1);
        QCOMPARE(m_server->journal().size(), 2); // the bank read the payment
        QCOMPARE(ended->failures, 1);
        QCOMPARE(ended->error.code(), qint64(RestService::OutcomeUnknown));
        QVERIFY(!UrlError::wasNotSent(ended->error));
        QCOMPARE(pinned.toldUnknown, 1);
    }

    // The bank closed the idle session's connection, and now takes connections without finishing their handshake.
    // The first call waits on a new connection that the client cannot tell from the one it held (Qt may have
    // written it there): it times out. Its deadline drops that connection, and the customer's next try goes out on
    // a new one, where the handshake's own deadline shows it never left: a bank that could not be reached, not an
    // unknown outcome. Once the bank answers handshakes again, the same payment goes through.
    void aTryAfterACallStuckInItsHandshakeIsToldNotSent()
    {
        m_server = std::make_unique<SandboxServer>();
        m_server->addRoutes(std::make_unique<PingRoutes>());
        m_server->setIdleTimeout(1000);
        QVERIFY(m_server->listen());
        m_front = std::make_unique<BankFront>(quint16(m_server->baseUrl().port()));
        PinnedClient pinned(m_front->baseUrl(), 30000);
        QObject context;

        const auto first = run(pinned.calls, ping(), &context);
        QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, 10000);
        // Closed by the bank, then by the client.
        QTRY_COMPARE_WITH_TIMEOUT(m_front->openConnections(), 0, 10000);
        m_front->setModeForNewConnections(BankFront::Mode::SwallowHandshake);
        const auto load = ping();
        load->setTimeout(1000);
        const auto timedOut = run(pinned.calls, load, &context);
        QTRY_COMPARE_WITH_TIMEOUT(timedOut->failures, 1, 20000);
        QCOMPARE(timedOut->error.code(), qint64(UrlError::TimedOut));

        pinned.client.setHandshakeTimeout(500);
        const auto stuck = run(pinned.calls, payment(), &context);
        QTRY_COMPARE_WITH_TIMEOUT(stuck->failures, 1, 60000);
        QCOMPARE(stuck->error.domain(), UrlError::domain);
        QCOMPARE(stuck->error.code(), qint64(UrlError::CannotConnectToHost));
        QVERIFY(UrlError::wasNotSent(stuck->error));
        QCOMPARE(FailureMessage::forError(stuck->error), NVLocalized("Error.NoConnection.Msg"));
        QCOMPARE(pinned.toldUnknown, 0);

        m_front->setModeForNewConnections(BankFront::Mode::PassThrough);
        pinned.client.setHandshakeTimeout(Quillon::handshakeTimeoutMilliseconds);
        const auto again = run(pinned.calls, payment(), &context);
        QTRY_COMPARE_WITH_TIMEOUT(again->successes, 1, 20000);
        QCOMPARE(m_server->journal().size(), 2); // the first call and the payment sent again
    }

    // A call whose deadline passes while it waits on a connection stuck in its handshake drops that connection: the
    // next call goes out at once on a new one rather than waiting behind it, and a call running on another
    // connection is not cut.
    void aCallPastItsDeadlineDropsOnlyTheConnectionItWaitedOn()
    {
        m_server = std::make_unique<SandboxServer>();
        m_server->addRoutes(std::make_unique<PingRoutes>());
        QVERIFY(m_server->listen());
        m_server->setFault("GET", QStringLiteral("ping"), {.delayMs = 15000});
        m_front = std::make_unique<BankFront>(quint16(m_server->baseUrl().port()));
        PinnedClient pinned(m_front->baseUrl(), 30000);
        QObject context;

        const auto slow = run(pinned.calls, ping(), &context);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->journal().size(), 1, 10000);
        m_front->setModeForNewConnections(BankFront::Mode::SwallowHandshake);
        const auto waiting = ping();
        waiting->setTimeout(1000);
        const auto stuck = run(pinned.calls, waiting, &context);
        QTRY_COMPARE_WITH_TIMEOUT(stuck->failures, 1, 20000);
        // The slow call's connection could have freed up for it: nothing shows it never left.
        QCOMPARE(stuck->error.code(), qint64(UrlError::TimedOut));

        m_front->setModeForNewConnections(BankFront::Mode::PassThrough);
        const auto next = run(pinned.calls, payment(), &context);
        QTRY_COMPARE_WITH_TIMEOUT(next->failures + next->successes, 1, 20000);
        QCOMPARE(next->successes, 1);
        QCOMPARE(slow->failures + slow->successes, 0); // still waiting for its answer
        QTRY_COMPARE_WITH_TIMEOUT(slow->successes, 1, 30000);
        QCOMPARE(m_server->journal().size(), 2);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestUnansweredRequests)
} // namespace TestUnansweredRequestsScope
#include "TestUnansweredRequests.moc"
