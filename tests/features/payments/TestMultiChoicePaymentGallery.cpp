/*
 * Walks through two payments and saves a picture at chosen points, without comparing the pictures
 * to anything, so a test fails only when a step cannot be reached or a picture cannot be saved.
 * Both payments fill the form through the same helper, which must run before the first press of
 * next. The private one is pictured all the way, the company one only at its result.
 */
#include "MultiChoicePaymentDriver.h"
#include "PaymentFormDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/Window.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestMultiChoicePaymentGalleryScope {

using namespace MultiChoicePaymentDriver;
using namespace PaymentFormDriver;

// Pictures of the MultiChoice payment for a person to look at: the form before and after the card check, the
// package picker with a row highlighted, the summary, and a company's pending result.
class TestMultiChoicePaymentGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name)
    {
        // Handles pending events first, so layout and repaints still in the queue are done before
        // the window is captured.
        QCoreApplication::processEvents();
        return saveScreenshot(m_app->window(), name);
    }

    // Checks the card and chooses the package, with pictures of the form on the way.
    bool fill(IBMultiChoiceViewController *screen, bool pictures)
    {
        // Failures are returned as false because QVERIFY leaves with a plain return and cannot be
        // used in a function that returns bool.
        if (!choose(screen, ispTypeSection, QStringLiteral("DSTV")))
            return false;
        typeInto(screen, PaymentParameterKey::cardNumber, QStringLiteral("1234567890"));
        if (pictures && !shot(QStringLiteral("multichoice-before-check")))
            return false;
        pressValidate(screen);
        if (pictures && !shot(QStringLiteral("multichoice-after-check")))
            return false;
        DropdownPickerOverlayView *overlay = openOverlay(screen, packageSection);
        if (!overlay)
            return false;
        // Moves the highlight without confirming it, so the picture shows the second row marked
        // while the package is still open to choice.
        overlay->setSelectedIndex(1);
        if (pictures && !shot(QStringLiteral("multichoice-package-overlay")))
            return false;
        // The last picture is taken only if the choice succeeded, and without pictures the choice
        // alone decides the result.
        return chooseInOverlay(overlay, QStringLiteral("DStv Família"))
            && (!pictures || shot(QStringLiteral("multichoice-package-chosen")));
    }

private Q_SLOTS:
    void privatePayment()
    {
        IBMultiChoiceViewController *screen =
            openFromMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
        QVERIFY(screen);
        QVERIFY(shot(QStringLiteral("multichoice-open")));
        QVERIFY(fill(screen, true));
        next(screen);
        QVERIFY(shot(QStringLiteral("multichoice-summary")));
        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        // A completed payment has nine sections, so index 8 is the last one and the picture shows
        // the end of the rows.
        screen->collectionView()->scrollToItemAtIndexPath(IndexPath(8, 0), CollectionView::ScrollPosition::Bottom);
        QVERIFY(shot(QStringLiteral("multichoice-result-rows")));
    }

    void companyPayment()
    {
        IBMultiChoiceViewController *screen =
            openPayment(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, QStringLiteral("A2001"));
        QVERIFY(screen);
        // No pictures here: the form looks as it does in the private payment.
        QVERIFY(fill(screen, false));
        next(screen);
        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("multichoice-signed-result")));
        // The pending result has eight sections, one fewer than a completed one, so its last index
        // is 7.
        screen->collectionView()->scrollToItemAtIndexPath(IndexPath(7, 0), CollectionView::ScrollPosition::Bottom);
        QVERIFY(shot(QStringLiteral("multichoice-signed-result-end")));
    }
};

NORVIK_TEST_MAIN(TestMultiChoicePaymentGallery)
} // namespace TestMultiChoicePaymentGalleryScope
#include "TestMultiChoicePaymentGallery.moc"
