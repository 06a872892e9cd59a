/*
 * Drives the payments menu as Maria through the states a person should look at and saves
 * screenshots of them. One slot walks from the categories through the companies and an unfolded
 * operator to the account picker and the unavailable alert, the other makes the operators request
 * fail. Both prepare the sandbox first and open the menu afterwards, because the menu loads its
 * data from it. A picture is taken once the app has gone quiet, and a failed wait or save fails
 * the test.
 */
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/PaymentsMenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestPaymentsMenuGalleryScope {

using namespace PaymentsMenuDriver;

// Pictures of the payments menu and its source-account picker for a person to look at.
class TestPaymentsMenuGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name) { return AppFixture::waitUntilQuiet() && saveScreenshot(m_app->window(), name); }

    PaymentsMenuViewController *openAsMaria()
    {
        return openMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
    }

private Q_SLOTS:
    void menuRoad()
    {
        // Changed before the login, so that the accounts the app then loads already have A1007
        // among the visible ones.
        m_app->sandbox().bank().ledger().account(DemoCustomers::maria, QStringLiteral("A1007"))->visible = true;
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QVERIFY(shot(QStringLiteral("payments-menu-categories")));
        QVERIFY(tapRow(menu, QStringLiteral("Água, luz e telecomunicações")));
        QVERIFY(shot(QStringLiteral("payments-menu-companies")));
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        QVERIFY(shot(QStringLiteral("payments-menu-edm-unfolded")));
        // Any screen under the reference operators' identifier lets the picker open.
        StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController,
                                         [] { return new ViewController; });
        PaymentAccViewController *picker = openPicker(*m_app, menu, {QStringLiteral("EDM Factura")});
        // The empty factory replaces the blank screen's before the picker is checked: a failing
        // QVERIFY returns at once and would leave the blank one registered for later slots.
        StoryboardNorvik::registerScreen(ScreenId::paymentsInterbancosReferenceController, {});
        QVERIFY(picker);
        QVERIFY(shot(QStringLiteral("payments-picker")));
        // Without animation, so the menu is in front again for the next tap.
        picker->navigationController()->popViewController(false);
        QVERIFY(tapRow(menu, QStringLiteral("FIPAG Águas")));
        QVERIFY(tapRow(menu, QStringLiteral("FIPAG Factura")));
        QVERIFY(LoginDriver::waitForAlert());
        QVERIFY(shot(QStringLiteral("payments-menu-unavailable-alert")));
    }

    void failedLoad()
    {
        // The fault has to be in place before the menu opens, since the operators are requested on
        // opening. The menu must still appear without them.
        m_app->server().setFault("GET", QStringLiteral("payments/operators"), {.dropConnection = true});
        QVERIFY(openAsMaria());
        QVERIFY(shot(QStringLiteral("payments-menu-failed")));
    }
};

NORVIK_TEST_MAIN(TestPaymentsMenuGallery)
} // namespace TestPaymentsMenuGalleryScope
#include "TestPaymentsMenuGallery.moc"
