#pragma once

#include <QDate>
#include <QString>

class FiltersViewController;
class InputView;
class NVTextField;
class QWidget;
class TableViewCell;

// Fills the filter form as a customer would: typing into the amount fields, choosing in the wheels and the date
// picker, pressing its buttons. Each answers false when the form shows no such row.
namespace FiltersDriver {

// The form presented in the window, once it shows; null without one.
FiltersViewController *shownForm(QWidget *window);
// The row of the tag, scrolled into view.
TableViewCell *cellOf(FiltersViewController *form, int tag);
NVTextField *amountField(FiltersViewController *form, int tag);
// Empties the field and types the text.
bool type(FiltersViewController *form, int tag, const QString &text);
// Presses the row's picker button; the picker's input view, or null.
InputView *openPicker(FiltersViewController *form, int tag);
bool chooseDate(FiltersViewController *form, int tag, const QDate &date);
bool chooseText(FiltersViewController *form, int tag, const QString &text);
bool press(FiltersViewController *form, int tag);

} // namespace FiltersDriver
