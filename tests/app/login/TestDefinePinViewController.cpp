#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/PinPadView.h"
#include "app/session/NVSessionManager.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BankFront.h"
#include "support/DemoCustomers.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace TestDefinePinViewControllerScope {

using namespace DemoCustomers;

using namespace FirstLoginDriver;
using namespace LoginDriver;

const QString associatePath = QStringLiteral("authentication/associateDevice");

// The devices the bank has tied to the customer.
int devicesOf(AppFixture &app, const QString &username)
{
    const QList<SandboxDevice> devices = app.sandbox().bank().devices().values();
    return int(std::count_if(devices.cbegin(), devices.cend(),
                             [&username](const SandboxDevice &device) { return device.username == username; }));
}

int filledDots(DefinePinViewController *screen)
{
    const QImage filled = QPixmap::fromImage(imageNamed(QStringLiteral("icon_pin"))).toImage();
    int count = 0;
    for (QLabel *dot : screen->pinPad()->dots())
        count += dot->pixmap().toImage() == filled;
    return count;
}

// The definition of a quick-login PIN, typed twice, and the device association it starts.
class TestDefinePinViewController : public AppTestCase
{
    Q_OBJECT

public:
    // Behind a front that passes every connection on, until a test has it turn them away.
    TestDefinePinViewController() : AppTestCase({.behindFront = true}) {}

private Q_SLOTS:
    void cleanup()
    {
        AnimationStyle::setInstant(true);
        m_app->sandbox().front()->setMode(BankFront::Mode::PassThrough);
    }

    void sixDigitsTwice()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        QCOMPARE(screen->label()->text(), NVLocalized("INTRODUCE_PIN"));
        QCOMPARE(screen->pinPad()->dots().size(), 6);
        // Four or five digits are not a PIN yet.
        tapKeys(screen->pinPad()->keyPad(), newPin.left(5));
        QCOMPARE(screen->stage(), DefinePinViewController::IntroducePin);
        QCOMPARE(filledDots(screen), 5);
        tapKeys(screen->pinPad()->keyPad(), newPin.right(1));
        QCOMPARE(screen->stage(), DefinePinViewController::ReintroducePin);
        QCOMPARE(screen->label()->text(), NVLocalized("REINTRODUCE_PIN"));
        QCOMPARE(filledDots(screen), 0);
    }

    void differentEntriesStartOverAndSaySo()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        tapKeys(screen->pinPad()->keyPad(), newPin + QStringLiteral("135247"));

        QCOMPARE(screen->stage(), DefinePinViewController::IntroducePin);
        QCOMPARE(screen->label()->text(), QStringLiteral("Os PIN não coincidem. Introduza um PIN de 6 dígitos"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("define-pin-mismatch")));
        QCOMPARE(filledDots(screen), 0);
        QCOMPARE(m_app->requestsTo(associatePath), 0);
        QVERIFY(!hasLoader());
    }

    // Keys tapped in the pause that checks an entry end it: after the first entry they are the confirmation's;
    // after a confirmation that matches, the association runs under the loader, and they change nothing.
    void keysDuringThePauseGoToWhatFollows()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        AnimationStyle::setInstant(false);
        // A digit, a backspace and a clear tapped right after the sixth digit, then a digit of the keyboard.
        tapKeys(screen->pinPad()->keyPad(), newPin + QStringLiteral("9<x"));
        QCOMPARE(screen->stage(), DefinePinViewController::ReintroducePin);
        QCOMPARE(screen->label()->text(), NVLocalized("REINTRODUCE_PIN"));
        QCOMPARE(filledDots(screen), 0);
        QTest::keyClick(screen, Qt::Key_7);
        QCOMPARE(screen->pinPad()->digits(), QStringList{QStringLiteral("7")});
        QTest::keyClick(screen, Qt::Key_Backspace);
        tapKeys(screen->pinPad()->keyPad(), newPin + QStringLiteral("<8x"));
        QCOMPARE(filledDots(screen), 6);
        QVERIFY(hasLoader());
        // The pause has ended; the container then comes without a real animation, which a window closed at the end
        // of the test would cut short.
        AnimationStyle::setInstant(true);

        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(associatePath) == 1; }));
        QCOMPARE(m_app->sandbox().last(associatePath).json.value(u"pin").toString(), newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
    }

    // Twelve digits typed on the keyboard at a customer's pace, or faster, are the PIN and its confirmation: no key is
    // lost in the pause that checks the first entry. A key after a confirmation that differs starts the first entry
    // again.
    void everyKeyTypedCounts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("defined");
        QTest::newRow("130 ms a key") << "246135246135" << 130 << true;
        QTest::newRow("15 ms a key") << "246135246135" << 15 << true;
        QTest::newRow("a key after a confirmation that differs") << "2461352461362" << 15 << false;
    }
    void everyKeyTypedCounts()
    {
        QFETCH(QString, keys);
        QFETCH(int, delayMs);
        QFETCH(bool, defined);
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(AppFixture::waitFor([&] { return screen->hasFocus(); }));
        AnimationStyle::setInstant(false);
        // One key each delay, as the customer types them.
        qsizetype typed = 0;
        QTimer pace;
        QObject::connect(&pace, &QTimer::timeout, [&] {
            QTest::keyClick(m_app->window()->windowHandle(), keys.at(typed++).toLatin1());
            if (typed == keys.size())
                pace.stop();
        });
        pace.start(delayMs);
        QTRY_COMPARE(typed, keys.size());
        if (defined) {
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(associatePath) == 1; }));
            QCOMPARE(m_app->sandbox().last(associatePath).json.value(u"pin").toString(), keys.left(6));
            AnimationStyle::setInstant(true);
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            return;
        }
        // Past the pause the last key would have started, and whatever it would have sent.
        QTRY_VERIFY(!screen->pinPad()->isLocked());
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(screen->stage(), DefinePinViewController::IntroducePin);
        QCOMPARE(screen->label()->text(), NVLocalized("PIN_MISMATCH"));
        QCOMPARE(screen->pinPad()->digits(), QStringList{keys.right(1)});
        QCOMPARE(filledDots(screen), 1);
        QCOMPARE(m_app->requestsTo(associatePath), 0);
    }

    void loaderCoversTheAssociation()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        m_app->server().setFault("POST", associatePath, {.delayMs = 300});
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
        QVERIFY(hasLoader());
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // The segue keeps it, as after a login; the container's front screen hides it.
        QVERIFY(waitForNoLoader());
    }

    void failedAssociationChangesNothing()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        NVSessionManager *session = NVSessionManager::sharedManager();
        const auto running = SessionCalls::shared()->session();
        m_app->server().setFault("POST", associatePath,
                                 {.status = 500,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"error","message":"Associação indisponível."})")});
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{QStringLiteral("Erro"), QStringLiteral("Associação indisponível.")}));
        QVERIFY(waitForNoLoader());
        QCOMPARE(SessionCalls::shared()->session(), running);
        QVERIFY(session->isSessionRunning());
        QVERIFY(TokenManager::token().isEmpty());
        QVERIFY(!m_app->store()->read(TokenManager::tokenKey));
        QVERIFY(!container(*m_app));
        // The definition starts over, and may be tried again.
        QCOMPARE(topScreen<DefinePinViewController>(*m_app), screen);
        QCOMPARE(screen->stage(), DefinePinViewController::IntroducePin);
        QCOMPARE(filledDots(screen), 0);
        m_app->server().clearFaults();
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QVERIFY(!TokenManager::token().isEmpty());
        // The password was kept through the refusal for this second try.
        QCOMPARE(m_app->sandbox().last(associatePath).json.value(u"password").toString(), newPassword);
    }

    // The association's answer is lost after the bank tied the PIN to this device, or the association never
    // reached the bank. The customer reads which: a PIN that may be set, with no token on this device, or no
    // contact at all. The session runs on; defining the PIN again ties it anew (the bank keeps one binding for the
    // device), and skipping the PIN enters the app.
    void aLostAssociationSaysWhatMayHaveHappened_data()
    {
        QTest::addColumn<bool>("bankActed");
        QTest::addColumn<bool>("definesAgain");
        QTest::newRow("bank acted, reply lost; defined again") << true << true;
        QTest::newRow("bank acted, reply lost; skipped") << true << false;
        QTest::newRow("never reached the bank; defined again") << false << true;
    }
    void aLostAssociationSaysWhatMayHaveHappened()
    {
        QFETCH(bool, bankActed);
        QFETCH(bool, definesAgain);
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        NVSessionManager *session = NVSessionManager::sharedManager();
        const auto running = SessionCalls::shared()->session();
        if (bankActed)
            m_app->server().setFault("POST", associatePath, {.dropReply = true});
        else {
            m_app->sandbox().front()->setMode(BankFront::Mode::Refuse);
            AppFixture::dropKeptConnections();
        }
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QVERIFY(waitForNoLoader());
        QCOMPARE(alertTexts(alert).value(1),
                 NVLocalized(bankActed ? "Error.OutcomeUnknown.Pin.Msg" : "Error.NoConnection.Msg"));
        if (bankActed)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("define-pin-reply-lost")));
        QCOMPARE(m_app->requestsTo(associatePath), bankActed ? 1 : 0);
        QCOMPARE(devicesOf(*m_app, rui), bankActed ? 1 : 0);
        QVERIFY(TokenManager::token().isEmpty());
        QCOMPARE(SessionCalls::shared()->session(), running);
        QVERIFY(session->isSessionRunning());
        QCOMPARE(topScreen<DefinePinViewController>(*m_app), screen);
        QCOMPARE(screen->stage(), DefinePinViewController::IntroducePin);
        dismissAlerts();
        m_app->server().clearFaults();
        m_app->sandbox().front()->setMode(BankFront::Mode::PassThrough);

        if (definesAgain) {
            tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QVERIFY(!TokenManager::token().isEmpty());
            QCOMPARE(devicesOf(*m_app, rui), 1);
        } else {
            QToolButton *back = barButton(*m_app, QString());
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([&] { return topScreen<CommunicationPinViewController>(*m_app) != nullptr; }));
            QToolButton *skip = barButton(*m_app, NVLocalized("SKIP"));
            QVERIFY(skip);
            QTest::mouseClick(skip, Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QVERIFY(TokenManager::token().isEmpty());
            QCOMPARE(SessionCalls::shared()->session(), running);
        }
        QVERIFY(alerts().isEmpty());
    }
};

NORVIK_TEST_MAIN(TestDefinePinViewController)
} // namespace TestDefinePinViewControllerScope
#include "TestDefinePinViewController.moc"
