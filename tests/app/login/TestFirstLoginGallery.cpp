/*
 * Drives the first login and the PIN screens through simulated mouse and key input and saves a
 * screenshot at each state worth looking at. Each slot gets its own starting screen from a driver
 * helper, then alternates input with pictures of the app's window. The checks only establish that
 * a screen, an alert or a saved picture is there; how the pictures look is left to the viewer.
 */
#include "app/login/CommunicationPinViewController.h"
#include "app/login/DefinePinViewController.h"
#include "app/login/FirstLoginViewController.h"
#include "app/login/PinPadView.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/FirstLoginDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QTest>

namespace TestFirstLoginGalleryScope {

using namespace FirstLoginDriver;
using namespace LoginDriver;

// Pictures of the first login, the PIN offer and the PIN definition, to look at.
class TestFirstLoginGallery : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void firstLogin()
    {
        FirstLoginViewController *screen = FirstLoginDriver::firstLogin(*m_app, false);
        QVERIFY(screen);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login")));
        QTest::mouseClick(screen->keyTextField(), Qt::LeftButton);
        QTest::keyClicks(screen->keyTextField(), newPassword);
        QTest::keyClick(screen->keyTextField(), Qt::Key_Return);
        // Only the first four characters are confirmed, so this picture shows a repetition still
        // under way, and Return below submits that same partial text for the mismatch picture.
        QTest::keyClicks(screen->keyConfirmTextField(), newPassword.left(4));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login-confirmation")));
        QTest::keyClick(screen->keyConfirmTextField(), Qt::Key_Return);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login-mismatch")));
    }

    void weakPasswordRefused()
    {
        FirstLoginViewController *screen = FirstLoginDriver::firstLogin(*m_app, false);
        QVERIFY(screen);
        // Both fields get the same text, so a mismatch cannot be what brings the alert.
        typeNewPassword(screen, QStringLiteral("Escolhida"), QStringLiteral("Escolhida"));
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QVERIFY(waitForAlert());
        // The alert may come while the loader still shows; waiting for it to go keeps it out of
        // the picture.
        QVERIFY(waitForNoLoader());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("first-login-weak-password")));
    }

    void pinOfferAndDefinition()
    {
        CommunicationPinViewController *offer = pinOffer(*m_app);
        QVERIFY(offer);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("communication-pin")));
        QTest::mouseClick(offer->definePinBtn(), Qt::LeftButton);
        // The click need not bring the next screen at once, so it is polled for before its pointer
        // is fetched and used.
        QVERIFY(AppFixture::waitFor([&] { return topScreen<DefinePinViewController>(*m_app) != nullptr; }));
        DefinePinViewController *screen = topScreen<DefinePinViewController>(*m_app);
        tapKeys(screen->pinPad()->keyPad(), newPin.left(2));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("define-pin-introduce")));
        // One run of taps finishes the first entry and starts the second: with a PIN of 1234, 12
        // was tapped above, and now 34 then 123, leaving the repetition one digit short.
        tapKeys(screen->pinPad()->keyPad(), newPin.mid(2) + newPin.left(3));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("define-pin-reintroduce")));
    }
};

NORVIK_TEST_MAIN(TestFirstLoginGallery)
} // namespace TestFirstLoginGalleryScope
#include "TestFirstLoginGallery.moc"
