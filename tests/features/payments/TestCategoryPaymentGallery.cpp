/*
 * Walks the category payment once from start to end and saves a picture at each stage. The stages
 * build on one another, so a step that fails ends the run and the later pictures are not taken.
 * Nothing is compared with earlier pictures; only reaching each stage and saving its picture are
 * verified.
 */
#include "CategoryPaymentDriver.h"
#include "features/payments/screens/PaymentOptionsViewController.h"
#include "features/payments/screens/PaymentsConfirmViewController.h"
#include "features/payments/screens/PaymentsViewController.h"
#include "platform/views/Window.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestCategoryPaymentGalleryScope {

using namespace CategoryPaymentDriver;

// Pictures of the category payment form for a person to look at: the form before and after a choice, the category
// list, the confirmation and its alert.
class TestCategoryPaymentGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name)
    {
        // Lets pending layout and paint events run first, so that the picture shows the state just
        // reached.
        QCoreApplication::processEvents();
        return saveScreenshot(m_app->window(), name);
    }

private Q_SLOTS:
    void categoryPayment()
    {
        PaymentsViewController *form = openForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QVERIFY(shot(QStringLiteral("category-form-empty")));
        PaymentOptionsViewController *options = openCategories(*m_app, form);
        QVERIFY(options);
        // The list has to be pictured before the choice, which leads back to the form.
        QVERIFY(shot(QStringLiteral("category-list")));
        QVERIFY(chooseCategory(*m_app, options, QStringLiteral("Ensino")));
        // Only the reference is typed; the value in row 2 stays empty, so the confirmation is
        // pictured with a missing value.
        typeInto(form, 1, QStringLiteral("20240915"));
        QVERIFY(shot(QStringLiteral("category-form-typed")));
        PaymentsConfirmViewController *confirmation = continueToConfirmation(*m_app, form);
        QVERIFY(confirmation);
        QVERIFY(shot(QStringLiteral("category-confirmation")));
        confirm(confirmation);
        // The alert must be up before the last picture is taken.
        QVERIFY(LoginDriver::waitForAlert());
        QVERIFY(shot(QStringLiteral("category-not-available")));
    }
};

NORVIK_TEST_MAIN(TestCategoryPaymentGallery)
} // namespace TestCategoryPaymentGalleryScope
#include "TestCategoryPaymentGallery.moc"
