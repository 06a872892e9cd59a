/*
 * Drives a category payment with simulated clicks and typing on the table cells, from login to the
 * confirmation screen. Functions that navigate return the screen they waited for, and the caller
 * passes it to the next step, since nothing is stored here. The usual order is openForm,
 * openCategories, chooseCategory, typeInto, continueToConfirmation and confirm. The remaining
 * functions only read what the cells display.
 */
#include "CategoryPaymentDriver.h"

#include "features/payments/screens/PaymentOptionsViewController.h"
#include "features/payments/screens/PaymentsConfirmViewController.h"
#include "features/payments/screens/PaymentsViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/lists/TableView.h"
#include "support/BeneficiaryDriver.h"
#include "support/LeafScreenDriver.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"

#include <QLabel>
#include <QTest>

namespace {

// Null when the row holds no cell or a cell of another type, so callers can ask about a row
// without knowing its kind first.
ChooserButton *buttonAt(TableView *table, int row)
{
    auto *cell = qobject_cast<NVButtonPickerStyleCell *>(TransferDriver::cellAt(table, row));
    return cell ? cell->button() : nullptr;
}

} // namespace

namespace CategoryPaymentDriver {

PaymentsViewController *openForm(AppFixture &app, const QString &user, const QString &password)
{
    auto *picker = LeafScreenDriver::openLeaf<OperationAccPickerViewController>(
        app, user, password, {QStringLiteral("MENU_PAYMENTS"), QStringLiteral("MENU_PAYMENTS_CATEGORY")});
    if (!picker || !TransferDriver::tapCard(picker, 0))
        return nullptr;
    return BeneficiaryDriver::waitForTop<PaymentsViewController>(app);
}

PaymentOptionsViewController *openCategories(AppFixture &app, PaymentsViewController *form)
{
    // Row 0 of the form is the category row. A missing button skips only the click; the wait still
    // runs and decides the result.
    if (ChooserButton *button = buttonAt(form->tableView(), 0))
        QTest::mouseClick(button, Qt::LeftButton);
    return BeneficiaryDriver::waitForTop<PaymentOptionsViewController>(app);
}

QStringList categoryTitles(PaymentOptionsViewController *options)
{
    QStringList titles;
    for (int row = 0; row < options->tableView()->numberOfRowsInSection(0); ++row) {
        ChooserButton *button = buttonAt(options->tableView(), row);
        // A row without a button adds an empty string instead of being skipped, which keeps list
        // index and table row equal. chooseCategory depends on this: a title found at index 3 is
        // clicked in row 3.
        titles << (button ? button->title() : QString());
    }
    return titles;
}

bool chooseCategory(AppFixture &app, PaymentOptionsViewController *options, const QString &category)
{
    // The title must match exactly, and the first of several equal titles wins.
    const int row = int(categoryTitles(options).indexOf(category));
    if (row < 0)
        return false;
    QTest::mouseClick(buttonAt(options->tableView(), row), Qt::LeftButton);
    return BeneficiaryDriver::waitForTop<PaymentsViewController>(app) != nullptr;
}

QString categoryShown(PaymentsViewController *form)
{
    ChooserButton *button = buttonAt(form->tableView(), 0);
    return button ? button->title() : QString();
}

void typeInto(PaymentsViewController *form, int row, const QString &text)
{
    if (auto *cell = qobject_cast<NVTextFieldCell *>(TransferDriver::cellAt(form->tableView(), row)))
        TransferDriver::typeInto(cell->textField(), text);
}

PaymentsConfirmViewController *continueToConfirmation(AppFixture &app, PaymentsViewController *form)
{
    // Continue is taken to be the last row, so its position follows the form's length: with 6
    // rows, row 5 is tapped.
    TransferDriver::tapButtonRow(form->tableView(), form->tableView()->numberOfRowsInSection(0) - 1);
    return BeneficiaryDriver::waitForTop<PaymentsConfirmViewController>(app);
}

QStringList confirmationRows(PaymentsConfirmViewController *confirm)
{
    QStringList rows;
    for (int row = 0; row < confirm->tableView()->numberOfRowsInSection(0); ++row) {
        // Rows with other cell types are left out, so an index in the result can be lower than the
        // table row it came from.
        if (auto *cell = qobject_cast<NVDescriptionSimpleCell *>(TransferDriver::cellAt(confirm->tableView(), row)))
            rows << cell->label()->text() + u'=' + cell->descriptionLabel()->text();
    }
    return rows;
}

void confirm(PaymentsConfirmViewController *confirm)
{
    TransferDriver::tapButtonRow(confirm->tableView(), PaymentsConfirmViewController::ContinueRow);
}

} // namespace CategoryPaymentDriver
