#include "app/login/DefinePinViewController.h"
#include "app/login/PinPadView.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/AppStartup.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/BrandLook.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace TestDefinePinViewControllerScope {

using namespace FirstLoginDriver;
using namespace LoginDriver;

const QString associatePath = QStringLiteral("authentication/associateDevice");

int filledDots(DefinePinViewController *screen)
{
    const QImage filled = QPixmap::fromImage(imageNamed(QStringLiteral("icon_pin"))).toImage();
    int count = 0;
    for (QLabel *dot : screen->pinPad()->dots())
        count += dot->pixmap().toImage() == filled;
    return count;
}

// The definition of a quick-login PIN, typed twice, and the device association it starts.
class TestDefinePinViewController : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        applyBrandLook();
        QGuiApplication::setApplicationDisplayName(AppStartup::applicationName);
        m_app = std::make_unique<AppFixture>();
    }
    void init() { m_app->reset(); }
    void cleanup() { ViewAnimation::setInstant(true); }
    void cleanupTestCase() { m_app.reset(); }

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
        QVERIFY(NVSessionManager::sharedManager()->info.isEmpty());
        QCOMPARE(m_app->requestsTo(associatePath), 0);
        QVERIFY(!hasLoader());
    }

    void keysDuringThePauseChangeNothing()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        ViewAnimation::setInstant(false);
        // A digit, a backspace and a clear typed right after the sixth digit, at each stage.
        tapKeys(screen->pinPad()->keyPad(), newPin + QStringLiteral("9<x"));
        QTest::keyClick(screen, Qt::Key_7);
        QCOMPARE(screen->pinPad()->digits().join(QString()), newPin);
        QVERIFY(AppFixture::waitFor([&] { return screen->stage() == DefinePinViewController::ReintroducePin; }));
        QCOMPARE(filledDots(screen), 0);
        tapKeys(screen->pinPad()->keyPad(), newPin + QStringLiteral("<8x"));
        QCOMPARE(filledDots(screen), 6);
        // The pause already runs; the container then comes without a real animation, which a window closed
        // at the end of the test would cut short.
        ViewAnimation::setInstant(true);

        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(associatePath) == 1; }));
        QCOMPARE(m_app->sandbox().last(associatePath).json.value(u"pin").toString(), newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
    }

    void loaderCoversTheAssociation()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        m_app->server().setFault("POST", associatePath, {.delayMs = 300});
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);
        QVERIFY(hasLoader());
        QCOMPARE(NVSessionManager::sharedManager()->info.value(QStringLiteral("pin")).toString(), newPin);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        // The segue keeps it, as after a login; the container's front screen hides it.
        QVERIFY(waitForNoLoader());
    }

    void failedAssociationChangesNothing()
    {
        DefinePinViewController *screen = pinDefinition(*m_app);
        QVERIFY(screen);
        NVSessionManager *session = NVSessionManager::sharedManager();
        const auto running = session->currentSession();
        m_app->server().setFault("POST", associatePath,
                                 {.status = 500,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"error","message":"Associação indisponível."})")});
        tapKeys(screen->pinPad()->keyPad(), newPin + newPin);

        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alertTexts(alert), (QStringList{QStringLiteral("Erro"), QStringLiteral("Associação indisponível.")}));
        QVERIFY(waitForNoLoader());
        QCOMPARE(session->currentSession(), running);
        QVERIFY(session->isSessionRunning());
        QVERIFY(TokenManager::token().isEmpty());
        QVERIFY(!m_app->store()->read(TokenManager::tokenKey));
        QVERIFY(session->info.isEmpty());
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
};

NORVIK_TEST_MAIN(TestDefinePinViewController)
} // namespace TestDefinePinViewControllerScope
#include "TestDefinePinViewController.moc"
