/*
 * Tests the category payment form in the running app, from the side menu to the alert that ends
 * it. The tests log in through openAsMaria, and from there CategoryPaymentDriver opens the
 * category list, makes the choice, types into the rows and continues to the confirmation. Titles
 * and captions are compared through NVLocalized, rows by their cell identifiers, and the last test
 * reads the sandbox server's journal to see that nothing was sent.
 */
#include "CategoryPaymentDriver.h"
#include "app/base/GenericViewController.h"
#include "features/payments/screens/PaymentOptionsViewController.h"
#include "features/payments/screens/PaymentsConfirmViewController.h"
#include "features/payments/screens/PaymentsViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVDescriptionSimpleCell.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestCategoryPaymentFormScope {

using namespace CategoryPaymentDriver;

const QString ensino = QStringLiteral("Ensino");

// Builds one expected confirmation line in the "caption=text" form that confirmationRows answers,
// with the caption looked up by its key so that it follows the app's language.
QString row(const char *captionKey, const QString &text)
{
    return NVLocalized(captionKey) + u'=' + text;
}

// The category payment form from the side menu's "Pagamento por categoria": the category list, the typed rows, the
// confirmation, and Continue there, which says that no payment was made and sends nothing.
class TestCategoryPaymentForm : public AppTestCase
{
    Q_OBJECT

    PaymentsViewController *openAsMaria()
    {
        return openForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
    }

private Q_SLOTS:
    void formOpensWithTheCategoryRowOnly()
    {
        PaymentsViewController *form = openAsMaria();
        QVERIFY(form);
        QCOMPARE(form->title(), NVLocalized("NEW_PAYMENT"));
        QCOMPARE(TransferDriver::rowIdentifiers(form->tableView()), QStringList{"nvButtonPickerStyleCell"});
        // Before a choice the row shows its own caption in place of a category.
        QCOMPARE(categoryShown(form), NVLocalized("CATEGORY"));
    }

    void categoryListBackedOutOfChangesNothing()
    {
        PaymentsViewController *form = openAsMaria();
        QVERIFY(form);
        PaymentOptionsViewController *options = openCategories(*m_app, form);
        QVERIFY(options);
        QCOMPARE(options->title(), NVLocalized("CATEGORY"));
        QCOMPARE(categoryTitles(options), (QStringList{"Telecomunication", "Ensino", "Estado"}));
        QVERIFY(AccountsDriver::clickBack(options));
        // Waits for the form to be in front again before its rows are read, since the click on
        // Back need not have finished the change of screen.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == form; }));
        // The typed rows appear only with a chosen category, so backing out must leave the single
        // category row.
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 1);
        QCOMPARE(categoryShown(form), NVLocalized("CATEGORY"));
    }

    void choosingACategoryShowsTheFourRows()
    {
        PaymentsViewController *form = openAsMaria();
        QVERIFY(form);
        QVERIFY(chooseCategory(*m_app, openCategories(*m_app, form), ensino));
        QCOMPARE(categoryShown(form), ensino);
        // The order here gives the row numbers used with typeInto: 0 is the category, 1 the
        // reference, 2 the value and 3 the button.
        QCOMPARE(TransferDriver::rowIdentifiers(form->tableView()),
                 (QStringList{"nvButtonPickerStyleCell", "nvTextFieldCell", "nvTextFieldCell", "nvButtonCell"}));

        // Another choice replaces the category and keeps the rows with what was typed.
        typeInto(form, 1, QStringLiteral("778899"));
        QVERIFY(chooseCategory(*m_app, openCategories(*m_app, form), QStringLiteral("Estado")));
        QCOMPARE(categoryShown(form), QStringLiteral("Estado"));
        QCOMPARE(form->tableView()->numberOfRowsInSection(0), 4);
        QCOMPARE(form->reference(), QStringLiteral("778899"));
    }

    // Each data row holds the two typed texts and the whole confirmation expected from them; the
    // test below runs once for each.
    void confirmationShowsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("both typed") << "123456789"
                                    << "1500,00"
                                    << QStringList{row("CATEGORY", ensino), row("PAYMENT_REFERENCE", "123456789"),
                                                   row("PAYMENT_VALUE", "1500,00")};
        // Empty fields do not stop the customer from continuing, and each is shown as "-".
        QTest::newRow("nothing typed: nothing is checked")
            << ""
            << "" << QStringList{row("CATEGORY", ensino), row("PAYMENT_REFERENCE", "-"), row("PAYMENT_VALUE", "-")};
        QTest::newRow("value only") << ""
                                    << "20"
                                    << QStringList{row("CATEGORY", ensino), row("PAYMENT_REFERENCE", "-"),
                                                   row("PAYMENT_VALUE", "20")};
        // A value of "x" goes through as well, so the form does not demand a number.
        QTest::newRow("markup stays text")
            << "<b>7</b>"
            << "x"
            << QStringList{row("CATEGORY", ensino), row("PAYMENT_REFERENCE", "<b>7</b>"), row("PAYMENT_VALUE", "x")};
    }
    void confirmationShowsWhatWasTyped()
    {
        QFETCH(QString, reference);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        PaymentsViewController *form = openAsMaria();
        QVERIFY(form);
        QVERIFY(chooseCategory(*m_app, openCategories(*m_app, form), ensino));
        typeInto(form, 1, reference);
        typeInto(form, 2, value);
        PaymentsConfirmViewController *confirm = continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), NVLocalized("Generic.Resume"));
        QCOMPARE(confirmationRows(confirm), rows);
        // The button closes the table but is not among the lines of confirmationRows, so it is
        // checked separately.
        QCOMPARE(TransferDriver::rowIdentifiers(confirm->tableView()).constLast(), QStringLiteral("nvButtonCell"));
        auto *referenceRow = qobject_cast<NVDescriptionSimpleCell *>(
            TransferDriver::cellAt(confirm->tableView(), PaymentsConfirmViewController::ReferenceRow));
        // The comparison of texts cannot notice markup being rendered: a label that detects rich
        // text still returns "<b>7</b>" from text() while it paints a bold 7. Only the format
        // shows that the tags stay visible.
        QCOMPARE(referenceRow->descriptionLabel()->textFormat(), Qt::PlainText);
    }

    void confirmingSaysNoPaymentWasMadeAndSendsNothing()
    {
        PaymentsViewController *form = openAsMaria();
        QVERIFY(form);
        QVERIFY(chooseCategory(*m_app, openCategories(*m_app, form), ensino));
        typeInto(form, 1, QStringLiteral("123456789"));
        typeInto(form, 2, QStringLiteral("1500"));
        PaymentsConfirmViewController *confirm = continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        // Requests from the login and the way here must be finished before the journal is cleared,
        // or a late one would be counted against the confirmation.
        QVERIFY(AppFixture::waitForRequestsDone());
        m_app->server().clearJournal();

        // The local variable named confirm hides the driver's function, so the call needs its
        // namespace.
        CategoryPaymentDriver::confirm(confirm);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{GenericViewController::appName(), NVLocalized("Payments.Category.NotAvailable")}));
        QCOMPARE(alert->buttonTitleAtIndex(0), NVLocalized("Generic.OK"));
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        // Answering the alert leaves the customer on the confirmation rather than going back or on
        // to a result.
        QCOMPARE(MenuDriver::frontScreen(*m_app), confirm);
        // Waits again so that a request started by Continue would have reached the journal;
        // without this the count could be 0 merely because it was read too early.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->server().journal().size(), 0);
    }
};

NORVIK_TEST_MAIN(TestCategoryPaymentForm)
} // namespace TestCategoryPaymentFormScope
#include "TestCategoryPaymentForm.moc"
