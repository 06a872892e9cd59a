/*
 * Opens the screens of the factory's table one at a time in the container and hands each to the
 * keyboard walk. Every identifier gets a data row of its own, so a failure names its screen. Rows
 * for screens that are not built, or that need a flow to open them, are skipped with a reason. The
 * others log in, replace the container's front, wait for the screen to settle and then must walk
 * without faults.
 */
#include "app/shell/RootViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/ScreenWalk.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace TestScreenWalkScope {

using namespace DemoCustomers;

// The screens of the factory's table that are not opened here, each with why; the tests of the flows that open
// them walk them there.
const QHash<QString, QString> &openedByTheirFlow()
{
    // Built on the first call and kept, so returning a reference is sound. The key is the screen's
    // identifier and the value is the text shown when its row is skipped; a new entry takes that
    // screen out of the walk.
    static const QHash<QString, QString> why{
        {ScreenId::loginViewController, QStringLiteral("shown before a login, in place of the container")},
        {ScreenId::pinViewController, QStringLiteral("shown before a login, for a device with a PIN")},
        {ScreenId::firstLoginViewController, QStringLiteral("made by a login that must change its password")},
        {ScreenId::communicationPinViewController, QStringLiteral("offered after a first login")},
        {ScreenId::definePinViewController, QStringLiteral("opened from the PIN offer")},
        {ScreenId::rootViewController, QStringLiteral("the container every screen here is walked in")},
        {ScreenId::menuViewController, QStringLiteral("the container's side menu, behind the front screen")},
        {ScreenId::paymentsInterbancosRechargeController, QStringLiteral("needs the operator the payments menu chose")},
        {ScreenId::transfersConfirmViewController, QStringLiteral("needs the transfer its form made")},
    };
    return why;
}

// Every screen the app can open, in the side menu's container after a login as the customer opens them, driven by
// Tab alone.
class TestScreenWalk : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void everyScreenByTabAlone_data()
    {
        QTest::addColumn<QString>("identifier");
        // The rows come from the table itself, so an identifier added there is tested without a
        // change here. A hash has no fixed order, and sorting keeps the rows in the same order
        // from run to run.
        QStringList identifiers = StoryboardNorvik::identifiers().keys();
        identifiers.sort();
        for (const QString &identifier : std::as_const(identifiers))
            QTest::newRow(qPrintable(identifier)) << identifier;
    }

    void everyScreenByTabAlone()
    {
        QFETCH(QString, identifier);
        // This check comes before the list of flows, so a screen that is in both is reported as
        // not built.
        if (!StoryboardNorvik::hasScreen(identifier))
            QSKIP("not built: the app never opens it");
        if (openedByTheirFlow().contains(identifier))
            QSKIP(qPrintable(openedByTheirFlow().value(identifier)));
        // Qt gives keyboard focus only to widgets of the active window, and the walk depends on
        // focus moving with Tab.
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword) && LoginDriver::waitForNoLoader());
        ViewController *screen = StoryboardNorvik::instantiateViewController(identifier);
        QVERIFY(screen);
        // The screen becomes the root of a new stack, so it is walked without a screen beneath it
        // to go back to.
        LoginDriver::container(*m_app)->setFrontViewController(new NavigationController(screen));
        QVERIFY(AppFixture::waitFor([screen] { return screen->hasAppeared() && screen->isVisible(); }));
        // The waits go before the alert check on purpose: an alert caused by a load that is still
        // running would otherwise come after the check and be missed.
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY2(LoginDriver::alerts().isEmpty(), "an alert came as it opened");

        const ScreenWalk::Walk walk = ScreenWalk::walk(screen);
        // All the faults are joined into one message, so a single run shows everything wrong with
        // the screen.
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u"; ")));
    }
};

NORVIK_TEST_MAIN(TestScreenWalk)
} // namespace TestScreenWalkScope
#include "TestScreenWalk.moc"
