/*
 * Turns a row's tag into input on the filter form. cellOf scrolls through the table until the cell
 * with the tag turns up, and the other helpers cast that cell to the kind they need and send it
 * clicks and keys. A picker takes two clicks: one on the row's button, which presents an input
 * view in the window, and one on that view's done button. A tag without a row, or a cell of
 * another kind, gives null or false before a click or key is sent.
 */
#include "support/FiltersDriver.h"

#include "features/accounts/FiltersViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "support/AppFixture.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QPointer>
#include <QTest>

namespace {

InputView *presentedInputView(QWidget *window)
{
    for (InputView *view : window->findChildren<InputView *>())
        if (view->isPresented())
            return view;
    return nullptr;
}

} // namespace

namespace FiltersDriver {

InputView *openPicker(FiltersViewController *form, int tag)
{
    auto *cell = qobject_cast<NVPickerCell *>(cellOf(form, tag));
    if (!cell)
        return nullptr;
    QTest::mouseClick(cell->dateBtn(), Qt::LeftButton);
    return presentedInputView(form->window());
}

FiltersViewController *shownForm(QWidget *window)
{
    // The form may go while this waits (a closing one is deleted later).
    const QPointer<FiltersViewController> form = window->findChild<FiltersViewController *>();
    // The lambda holds its own QPointer, so a form deleted during the wait reads as null there,
    // and the wait then fails instead of touching freed memory.
    return form && AppFixture::waitFor([form] { return form && form->isVisible(); }) ? form.data() : nullptr;
}

TableViewCell *cellOf(FiltersViewController *form, int tag)
{
    TableView *table = form->tableView();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        const IndexPath path = IndexPath::forRow(row, 0);
        // The table is asked for a row's cell only after the row is scrolled in and the pending
        // events have run; a row that still has no cell is passed over.
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
        QCoreApplication::processEvents();
        TableViewCell *cell = table->cellForRowAtIndexPath(path);
        if (cell && View::tag(cell) == tag)
            return cell;
    }
    return nullptr;
}

NVTextField *amountField(FiltersViewController *form, int tag)
{
    auto *cell = qobject_cast<NVCurrencyTextFieldCell *>(cellOf(form, tag));
    return cell ? cell->textField() : nullptr;
}

bool type(FiltersViewController *form, int tag, const QString &text)
{
    NVTextField *field = amountField(form, tag);
    if (!field)
        return false;
    field->setFocus();
    // Select all and Backspace erase the old amount through the field's own key handling; with an
    // empty text the erasure is all that happens.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    return true;
}

bool chooseDate(FiltersViewController *form, int tag, const QDate &date)
{
    InputView *input = openPicker(form, tag);
    auto *picker = input ? qobject_cast<DatePicker *>(input->contentView()) : nullptr;
    if (!picker)
        return false;
    picker->setSelectedDate(date);
    QTest::mouseClick(input->doneButton(), Qt::LeftButton);
    return true;
}

bool chooseText(FiltersViewController *form, int tag, const QString &text)
{
    auto *cell = qobject_cast<NVPickerCell *>(cellOf(form, tag));
    InputView *input = openPicker(form, tag);
    auto *wheel = input ? qobject_cast<PickerView *>(input->contentView()) : nullptr;
    // The text must equal one of the cell's entries: in "A", "B", the text "B" gives row 1 and "C"
    // gives -1. On -1 the answer is false, and a picker already opened stays up, since done is not
    // clicked.
    const int row = cell ? int(cell->pickerArray().indexOf(text)) : -1;
    if (!wheel || row < 0)
        return false;
    wheel->selectRow(row);
    QTest::mouseClick(input->doneButton(), Qt::LeftButton);
    return true;
}

bool press(FiltersViewController *form, int tag)
{
    auto *cell = qobject_cast<NVButtonCell *>(cellOf(form, tag));
    if (!cell)
        return false;
    QTest::mouseClick(cell->button(), Qt::LeftButton);
    return true;
}

} // namespace FiltersDriver
