/*
 * Runs a form that starts with a single category row and grows to four rows once a category is
 * chosen. Choosing opens the options screen, which reports back through didSelectOption; that sets
 * the category and reloads the table. Typed text is copied into members at each edit, so the cells
 * can be rebuilt from them at any reload, and Continue hands the same members to the confirmation
 * screen.
 */
#include "features/payments/screens/PaymentsViewController.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "features/payments/screens/CategoryFormRows.h"
#include "features/payments/screens/PaymentOptionsViewController.h"
#include "features/payments/screens/PaymentsConfirmViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/extensions/TextFieldDelegate.h"

namespace {

// Follows the fixed rows, so with one of them the reference is row 1, the value row 2 and the
// continue button row 3.
constexpr int referenceRow = PaymentsViewController::numberOfRows;
constexpr int fixedRowHeight = 60;
// The tags tell shouldChangeCharactersInRange which member an edit belongs to, as it is given only
// the field.
constexpr int referenceTag = 1;
constexpr int valueTag = 2;
// Marks a field that already has the screen's return and tap-to-dismiss answers (cells are reused).
constexpr const char *answeredProperty = "categoryFormAnswered";

} // namespace

PaymentsViewController::PaymentsViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void PaymentsViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("NEW_PAYMENT"));
    m_tableView = CategoryFormRows::table(this, this, this, true);
}

int PaymentsViewController::numberOfRowsInSection(TableView *, int)
{
    // One row before a category is chosen, four after.
    return m_showFinalStepsCells ? numberOfRows + 3 : numberOfRows;
}

TableViewCell *PaymentsViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const int row = indexPath.row();
    if (row < referenceRow)
        return CategoryFormRows::categoryCell(tableView, m_category.isEmpty() ? NVLocalized("CATEGORY") : m_category,
                                              this);
    if (row == referenceRow)
        return textRow(tableView, QStringLiteral("PAYMENT_REFERENCE"), referenceTag, m_reference);
    if (row == referenceRow + 1)
        return textRow(tableView, QStringLiteral("PAYMENT_VALUE"), valueTag, m_value);
    return Cells::primaryButtonCellWithTitle(tableView, QStringLiteral("CONTINUE.BUTTON"), this);
}

TableViewCell *PaymentsViewController::textRow(TableView *tableView, const QString &labelKey, int tag,
                                               const QString &text)
{
    NVTextFieldCell *cell = Cells::textFieldCellWithLabelText(tableView, labelKey, this);
    NVTextField *field = cell->textField();
    // Tag and text are set at every call, since a reused field may have served the other row.
    View::setTag(field, tag);
    field->setPlaceholderText(QString());
    field->setText(text);
    if (!field->property(answeredProperty).toBool()) {
        field->setProperty(answeredProperty, true);
        TextFieldDelegate::install(this, field);
    }
    return cell;
}

int PaymentsViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The category and reference rows have the fixed height; the value and continue rows take the
    // default.
    if (m_showFinalStepsCells && indexPath.row() > referenceRow)
        return TableViewDelegate::estimatedHeightForRowAtIndexPath(tableView, indexPath);
    return fixedRowHeight;
}

bool PaymentsViewController::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                           const QString &replacement)
{
    // The field still holds the old text here, so the edit is worked out on a copy: "123" with
    // start 1, length 1 and "9" gives "193".
    const QString text = QString(textField->text()).replace(start, length, replacement);
    if (View::tag(textField) == referenceTag)
        m_reference = text;
    else if (View::tag(textField) == valueTag)
        m_value = text;
    // Every edit is let through; this method only records it.
    return true;
}

void PaymentsViewController::didPressBtn(NVButtonPickerStyleCell *)
{
    auto *options = qobject_cast<PaymentOptionsViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::paymentOptionsViewController, StoryboardName::operations));
    if (!options)
        return;
    options->setDelegate(this);
    options->setTitleForVC(NVLocalized("CATEGORY"));
    pushOnce(options);
}

void PaymentsViewController::didSelectOption(NVButtonPickerStyleCell *option)
{
    // The title shown on the option is itself the category. A reference or value typed earlier
    // stays when another category is chosen.
    m_category = option->button()->title();
    m_showFinalStepsCells = true;
    m_tableView->reloadData();
}

void PaymentsViewController::didPressButtonOn(NVButtonCell *)
{
    auto *confirm = qobject_cast<PaymentsConfirmViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::paymentsConfirmViewController, StoryboardName::operations));
    if (!confirm)
        return;
    confirm->setCategory(m_category);
    confirm->setReference(m_reference);
    confirm->setValue(m_value);
    pushOnce(confirm);
}

// Takes the screen over: it goes to the navigation stack or is deleted, so callers must not use it
// afterwards.
void PaymentsViewController::pushOnce(ViewController *screen)
{
    NavigationController *stack = navigationController();
    if (stack && stack->topViewController() == this)
        stack->pushViewController(screen, true);
    else
        delete screen;
}
