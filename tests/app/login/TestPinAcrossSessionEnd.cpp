#include "app/login/InsertPinViewController.h"
#include "app/shell/RootViewController.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace TestPinAcrossSessionEndScope {

using namespace DemoCustomers;
using namespace LoginDriver;

const QString quickLoginPath = QStringLiteral("authentication/rememberMeLogin");
// A fast customer's pace, and a pause to look at the screen.
constexpr quint64 keyStep = 110;
constexpr quint64 pause = 2500;

// A PIN typed on across the session's end: Return on the expiry alert, then the PIN screen that follows it, with
// the screens' real moves. Digits typed on from before the PIN screen showed never reach its pad in part, and no
// try goes from them; the PIN typed after a look at the screen logs in.
class TestPinAcrossSessionEnd : public AppTestCase
{
    Q_OBJECT

    // The PIN screen in front, the container gone from over it.
    bool pinScreenShows()
    {
        Window *window = m_app->window();
        return pinScreen(*m_app) && window->findChildren<RootViewController *>().isEmpty();
    }

private Q_SLOTS:
    void cleanup() { AnimationStyle::setInstant(true); }

    void aPinTypedAcrossTheExpiryAlert_data()
    {
        // The digits typed at the alert, those typed right after its Return (the screens still moving), and those
        // typed on once the PIN screen shows, at the same pace.
        QTest::addColumn<QString>("atTheAlert");
        QTest::addColumn<QString>("whileMoving");
        QTest::addColumn<QString>("onceShown");
        QTest::newRow("typed before it shows") << mariaPin << QString() << QString();
        QTest::newRow("typed as it comes") << QString() << mariaPin.left(4) << mariaPin.mid(4);
        QTest::newRow("typed before and as it comes") << mariaPin.left(2) << mariaPin.mid(2, 2) << mariaPin.mid(4);
        QTest::newRow("typed after it shows") << QString() << QString() << QString();
    }
    void aPinTypedAcrossTheExpiryAlert()
    {
        QFETCH(QString, atTheAlert);
        QFETCH(QString, whileMoving);
        QFETCH(QString, onceShown);
        QVERIFY(logInWithPinAfterARestart(*m_app, maria, mariaPassword, mariaPin));
        QVERIFY(waitForNoLoader());
        QVERIFY(m_app->waitUntilQuiet());
        m_app->server().clearJournal();

        m_app->clock()->beat(int(SessionCalls::shared()->session()->secondsLeft()));
        const QPointer<AlertView> alert = ExpiryDriver::alert();
        QVERIFY(alert);
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(AppFixture::waitFor([&] { return alert->hasFocus(); }));
        AnimationStyle::setInstant(false);
        quint64 time = 100000;
        if (!atTheAlert.isEmpty())
            time = KeyboardDriver::typeAt(atTheAlert, time, keyStep) + keyStep;
        time = KeyboardDriver::typeAt(QStringLiteral("\r"), time, keyStep) + keyStep;
        if (!whileMoving.isEmpty())
            time = KeyboardDriver::typeAt(whileMoving, time, keyStep) + keyStep;
        QVERIFY(AppFixture::waitFor([&] { return pinScreenShows(); }));
        if (!onceShown.isEmpty())
            time = KeyboardDriver::typeAt(onceShown, time, keyStep) + keyStep;

        QVERIFY(m_app->waitUntilQuiet());
        InsertPinViewController *screen = pinScreen(*m_app);
        QVERIFY(screen);
        QVERIFY(screen->pin().isEmpty());
        QCOMPARE(m_app->requestsTo(quickLoginPath), 0);
        QVERIFY(alerts().isEmpty());
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("pin-after-the-session-end-") + QTest::currentDataTag()));

        // A look at the empty pad, then the PIN: whole, it logs in.
        KeyboardDriver::typeAt(mariaPin, time + pause, keyStep);
        QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
        QCOMPARE(m_app->requestsTo(quickLoginPath), 1);
    }
};

NORVIK_TEST_MAIN(TestPinAcrossSessionEnd)
} // namespace TestPinAcrossSessionEndScope
#include "TestPinAcrossSessionEnd.moc"
