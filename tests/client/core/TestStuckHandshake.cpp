#include "client/core/FailureMessage.h"
#include "client/core/Quillon.h"
#include "client/requests/authentication/LoginService.h"
#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"
#include "support/BankFront.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestStuckHandshakeScope {

// The app's own client before a bank that takes a connection and never answers its handshake: the call stuck there
// is told as a bank that could not be reached, and the customer's next calls reach the bank on a new connection
// rather than waiting behind the stuck one. Over HTTPS with the pinned stand-in's CA, through a front the test
// turns.
class TestStuckHandshake : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxFixture> m_sandbox;

private Q_SLOTS:
    void initTestCase()
    {
        // A call's own deadline far longer than the handshake's, which the test shortens only for the stuck call.
        m_sandbox =
            std::make_unique<SandboxFixture>(SandboxFixture::Options{.behindFront = true, .clientTimeoutMs = 30000});
    }
    void init() { m_sandbox->reset(); }
    void cleanup() { Quillon::sharedClient()->setHandshakeTimeout(Quillon::handshakeTimeoutMilliseconds); }
    void cleanupTestCase() { m_sandbox.reset(); }

    void aLoginStuckInItsHandshakeIsNotSentAndTheNextCallsGoOnANewConnection()
    {
        BankFront *front = m_sandbox->front();
        front->setModeForNewConnections(BankFront::Mode::SwallowHandshake);
        Quillon::sharedClient()->setHandshakeTimeout(500);
        CallOutcome stuck;
        stuck.start(std::make_shared<LoginService>(DemoCustomers::maria, DemoCustomers::mariaPassword));
        QTRY_COMPARE_WITH_TIMEOUT(stuck.failures(), 1, 60000);
        QCOMPARE(FailureMessage::forError(stuck.error()), NVLocalized("Error.NoConnection.Msg"));
        QVERIFY(UrlError::wasNotSent(stuck.error()));

        // The stuck connection stays as it was; new ones reach the bank.
        front->setModeForNewConnections(BankFront::Mode::PassThrough);
        Quillon::sharedClient()->setHandshakeTimeout(Quillon::handshakeTimeoutMilliseconds);
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        const CallOutcome home = SandboxFixture::call("GET", QStringLiteral("home"));
        QCOMPARE(home.successes(), 1);
        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 2);
        QCOMPARE(journal.last().path, QStringLiteral("home"));
        QCOMPARE(stuck.calls(), 1);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestStuckHandshake)
} // namespace TestStuckHandshakeScope
#include "TestStuckHandshake.moc"
