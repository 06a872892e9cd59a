/*
 * Drives a recharge through the real screens and saves a picture at each stage, so the value lies
 * in the images rather than in detailed checks. One test pays as a customer and walks form,
 * picker, summary and result; the other pays from a company account and pictures the outcome. The
 * steps depend on each other: a choice has to be made before Next leads to the summary, and the
 * loader has to be gone before a result is pictured.
 */
#include "PaymentFormDriver.h"
#include "RechargePaymentDriver.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

namespace TestRechargePaymentGalleryScope {

using namespace PaymentFormDriver;
using namespace RechargePaymentDriver;

// Pictures of the recharge payment for a person to look at: the form before and after a choice, the picker over
// the options with the chosen one highlighted, the summary, the result and a company's pending result.
class TestRechargePaymentGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name)
    {
        // Runs the pending layout and paint events first, since a picture taken straight after a
        // press could still show the previous state.
        QCoreApplication::processEvents();
        return saveScreenshot(m_app->window(), name);
    }

private Q_SLOTS:
    void recharge()
    {
        IBRechargeViewController *screen =
            RechargePaymentDriver::openFromMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, "A1001");
        QVERIFY(screen);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("recharge-form-empty")));
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        QVERIFY(shot(QStringLiteral("recharge-form-chosen")));
        DropdownPickerOverlayView *overlay = openChoices(screen);
        QVERIFY(overlay);
        QVERIFY(shot(QStringLiteral("recharge-picker-options")));
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        // The picker has to be gone before Next is pressed, or it would still lie over the form.
        QVERIFY(AppFixture::waitFor([&] { return !screen->findChild<DropdownPickerOverlayView *>(); }));
        next(screen);
        QVERIFY(shot(QStringLiteral("recharge-summary")));
        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("recharge-result")));
        // Brings section 6 to the bottom edge, so the second picture of the result shows the lower
        // rows.
        screen->collectionView()->scrollToItemAtIndexPath(IndexPath(6, 0), CollectionView::ScrollPosition::Bottom);
        QVERIFY(shot(QStringLiteral("recharge-result-rows")));
    }

    void companyRecharge()
    {
        IBRechargeViewController *screen =
            openRecharge(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, QStringLiteral("A2001"));
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        // The first Next opens the summary and the second sends the payment.
        next(screen);
        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("recharge-signed-result")));
    }
};

NORVIK_TEST_MAIN(TestRechargePaymentGallery)
} // namespace TestRechargePaymentGalleryScope
#include "TestRechargePaymentGallery.moc"
