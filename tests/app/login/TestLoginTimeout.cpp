#include "app/login/LoginViewController.h"
#include "client/core/Quillon.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestLoginTimeoutScope {

using namespace DemoCustomers;
using namespace LoginDriver;

// Long enough for the TLS handshake of a sanitized build, short of the held reply.
constexpr int clientTimeoutMs = 1500;

// The login against a bank that does not answer in time, with the app's timeout configured short.
class TestLoginTimeout : public AppTestCase
{
    Q_OBJECT

public:
    TestLoginTimeout() : AppTestCase({.clientTimeoutMs = clientTimeoutMs}) {}

private Q_SLOTS:
    // The configured timeout, not the usual one, bounds the login: the customer reads that the bank did not answer
    // in time, and stays on the login screen.
    void aLoginWithoutAReplyInTimeIsToldSo()
    {
        QCOMPARE(Quillon::sharedClient()->timeout(), clientTimeoutMs);
        m_app->server().setFault("POST", QStringLiteral("authentication"), {.delayMs = 4 * clientTimeoutMs});
        submitLogin(loginScreen(*m_app), maria, mariaPassword, false);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{QStringLiteral("Erro"), NVLocalized("Error.Timeout.Msg")}));
        QVERIFY(waitForNoLoader());
        QVERIFY(!container(*m_app));
    }
};

NORVIK_TEST_MAIN(TestLoginTimeout)
} // namespace TestLoginTimeoutScope
#include "TestLoginTimeout.moc"
