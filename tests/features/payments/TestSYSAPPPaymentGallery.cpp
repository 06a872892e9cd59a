/*
 * Brings a payment form to a chosen state and saves pictures of it, which nothing here compares
 * with an expected image. Each test opens its own form through openAsMaria, checks the pointer it
 * gets, drives the screen with the payment driver and then calls shot. A test fails when a step on
 * the way cannot be completed or a picture cannot be saved.
 */
#include "PaymentFormDriver.h"
#include "SYSAPPPaymentDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "platform/views/Window.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestSYSAPPPaymentGalleryScope {

using namespace PaymentFormDriver;
using namespace SYSAPPPaymentDriver;

// Pictures of the SYSAPP payment for a person to look at: the open form, a checked JUE reference with its
// amount, an INSS amount typed after its check, and the alert for a reference already paid.
class TestSYSAPPPaymentGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name)
    {
        // Events still queued by the last step are handled first, so that pending layout and
        // repainting are in the picture.
        QCoreApplication::processEvents();
        return saveScreenshot(m_app->window(), name);
    }

    SYSAPPPaymentViewController *openAsMaria(const QString &operatorName)
    {
        return openPayment(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, operatorName,
                           QStringLiteral("A1001"));
    }

private Q_SLOTS:
    void jue()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(SYSAPPPaymentDriver::jue);
        QVERIFY(screen);
        QVERIFY(shot(QStringLiteral("sysapp-open")));
        QVERIFY(checkAndFill(screen, QStringLiteral("202400000001")));
        // The reference check runs behind a loader, which must be gone before the picture is
        // taken.
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("sysapp-jue-checked")));
        next(screen);
        QVERIFY(shot(QStringLiteral("sysapp-jue-summary")));
    }

    void inss()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(SYSAPPPaymentDriver::inss);
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, QStringLiteral("210000000001")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("sysapp-inss-amount")));
    }

    void statusAlert()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(SYSAPPPaymentDriver::jue);
        QVERIFY(screen);
        // This reference ends in an alert, so the test types and presses validate in separate
        // steps and then waits for the alert.
        typeInto(screen, PaymentParameterKey::reference, QStringLiteral("202400000002"));
        pressValidate(screen);
        QVERIFY(LoginDriver::waitForAlert());
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("sysapp-status-alert")));
    }
};

NORVIK_TEST_MAIN(TestSYSAPPPaymentGallery)
} // namespace TestSYSAPPPaymentGalleryScope
#include "TestSYSAPPPaymentGallery.moc"
