/*
 * Drives the approvals screen up to the review, makes the front refuse connections, presses on,
 * and then repeats the press with the front open again. Requests counted at the bank show that the
 * first press delivered nothing and the second delivered one signature. The order matters: old
 * connections must be closed and earlier traffic finished before the journal is cleared, or the
 * counts would not belong to the signing alone.
 */
#include "app/session/NVSessionManager.h"
#include "client/requests/operations/OperationSignService.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/BankFront.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QTest>

namespace TestSignatureNotSentScope {

using namespace ApprovalsDriver;

// The operation has to be found under this account, or the test stops before it signs.
const QString account = QStringLiteral("00045678901258");
const QString operation = QStringLiteral("O2007");
const QString signPath = QStringLiteral("operations/signed/signatures");

// Signing in the approvals while the bank's front turns connections away: the signature never left, so the
// customer reads an ordinary failure and may sign again, which goes through once the bank is back.
class TestSignatureNotSent : public AppTestCase
{
    Q_OBJECT

public:
    // The front has to stand before the bank from the start, because the test later switches its
    // mode.
    TestSignatureNotSent() : AppTestCase({.behindFront = true}) {}

private:
    // Counts by path and method, so other requests to the bank do not disturb the expected 0 and
    // 1.
    int signaturesSent() const { return m_app->requestsTo(signPath, "POST"); }

private Q_SLOTS:
    void aSignatureThatNeverLeftCanBeSignedAgain_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        // The mode travels through the table as an int and is cast back before use.
        QTest::newRow("connection refused") << int(BankFront::Mode::Refuse) << NVLocalized("Error.NoConnection.Msg");
    }
    void aSignatureThatNeverLeftCanBeSignedAgain()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, account, operation));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);

        // The bank is reachable while the operation is opened and chosen; the refusal starts at
        // the review.
        BankFront *front = m_app->sandbox().front();
        front->setMode(BankFront::Mode(mode));
        // The customer reads the review a moment: the app sees the bank's open connections close meanwhile.
        QTRY_COMPARE(m_app->server().openConnections(), 0);
        // Waiting first keeps late requests of the earlier steps out of the freshly cleared
        // journal.
        QVERIFY(AppFixture::waitUntilQuiet());
        m_app->server().clearJournal();
        pressNext(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY2(LoginDriver::alertTexts(alert).contains(message),
                 qPrintable(LoginDriver::alertTexts(alert).join('|')));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("signature-not-sent-%1").arg(mode)));
        // A count of zero means something only when no request is still on its way.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(signaturesSent(), 0);
        // The failure leaves the customer on the review with the button enabled, which the second
        // press below needs.
        QCOMPARE(screen->currentStep(), 1);
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        QVERIFY(pressAlertButton(alert, NVLocalized("Generic.OK")));

        front->setMode(BankFront::Mode::PassThrough);
        pressNext(screen);
        QVERIFY2(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }),
                 qPrintable(LoginDriver::toldAlerts().join('|') + QString::number(signaturesSent())));
        // The journal was not cleared between the presses, so 1 covers both: none from the first,
        // one from the second.
        QCOMPARE(signaturesSent(), 1);
        QVERIFY(LoginDriver::alerts().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestSignatureNotSent)
} // namespace TestSignatureNotSentScope
#include "TestSignatureNotSent.moc"
