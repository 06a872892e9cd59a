/*
 * Takes the reference payment through its screens in a running app and saves a named screenshot at
 * each stage worth seeing. The checks only establish that a stage was reached and that its picture
 * was saved; how the pictures look is left to the viewer. Since each stage builds on the one
 * before, the waits between the steps matter: a picture taken too early would show a loader, a
 * half-placed options view or a blank page.
 */
#include "PaymentFormDriver.h"
#include "ReferencePaymentDriver.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QPdfView>
#include <QPushButton>
#include <QTest>

namespace TestReferencePaymentGalleryScope {

using namespace PaymentFormDriver;
using namespace ReferencePaymentDriver;

// Whether the preview shows some of the page's dark text yet (pages paint as they are rendered).
bool showsInk(QWidget *view)
{
    // Samples every second pixel in both directions, so about a quarter of the image is read on
    // each poll. Grey runs from 0 for black to 255 for white, so black text counts as ink while a
    // mid grey of 128 does not.
    const QImage shot = view->grab().toImage();
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (qGray(shot.pixel(x, y)) < 80)
                return true;
        }
    }
    // An empty image ends here too, because neither loop runs.
    return false;
}

// Pictures of the reference payment for a person to look at: the form with its errors and filled, the summary,
// the result with its receipt card, the options, the receipt's preview and a company's pending result.
class TestReferencePaymentGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name)
    {
        // Lets pending layout and paint events run first, so the picture shows the state the last
        // step led to.
        QCoreApplication::processEvents();
        return saveScreenshot(m_app->window(), name);
    }

private Q_SLOTS:
    void privatePayment()
    {
        IBPaymentViewController *screen = openFromMenu(*m_app, QStringLiteral("A1001"));
        QVERIFY(screen);
        // Pressing Next on the untouched form is what brings up the errors for the first picture.
        next(screen);
        QVERIFY(shot(QStringLiteral("payment-form-errors")));
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        QVERIFY(shot(QStringLiteral("payment-form-filled")));
        next(screen);
        QVERIFY(shot(QStringLiteral("payment-summary")));
        next(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("payment-result")));
        // Scrolls down to section 5, because the first result picture shows only the top of the
        // list.
        screen->collectionView()->scrollToItemAtIndexPath(IndexPath(5, 0), CollectionView::ScrollPosition::Bottom);
        QVERIFY(shot(QStringLiteral("payment-result-rows")));
        screen->resultSection()->optionsAction()->trigger();
        // The options are ready once the download button exists and sits at y 0. The button is
        // looked up again on each poll, as it may not be there at first.
        QVERIFY(AppFixture::waitFor([&] {
            QWidget *button =
                View::viewWithTag(screen->resultSection()->optionsView(), PaymentResultSection::downloadButtonTag);
            return button && button->y() == 0;
        }));
        QVERIFY(shot(QStringLiteral("payment-options")));
        QTest::mouseClick(
            View::viewWithTag(screen->resultSection()->optionsView(), PaymentResultSection::downloadButtonTag),
            Qt::LeftButton);
        // The document controller is tested before its preview, so a null one is not dereferenced
        // while waiting.
        QVERIFY(AppFixture::waitFor(
            [&] { return screen->resultSection()->doc() && screen->resultSection()->doc()->preview(); }));
        QPdfView *view = screen->resultSection()->doc()->preview()->pdfView();
        // Being visible is not enough, as the view can appear before its page is drawn. The
        // viewport is the part grabbed, because a scroll area paints its content there.
        QVERIFY(AppFixture::waitFor([&] { return view->isVisible() && showsInk(view->viewport()); }));
        QVERIFY(shot(QStringLiteral("payment-receipt-preview")));
    }

    void companyPayment()
    {
        IBPaymentViewController *screen =
            openPayment(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, QStringLiteral("A2001"));
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        next(screen);
        next(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(shot(QStringLiteral("payment-signed-result")));
    }
};

NORVIK_TEST_MAIN(TestReferencePaymentGallery)
} // namespace TestReferencePaymentGalleryScope
#include "TestReferencePaymentGallery.moc"
