#pragma once

#include <QStringList>
#include <memory>

class BeneficiaryWrapper;
class NVAccPickerCell;
class NVAccPickerCellDelegate;
class NVButtonCell;
class NVButtonCellDelegate;
class NVButtonPickerStyleCell;
class NVButtonPickerStyleDelegate;
class NVCurrencyTextFieldCell;
class NVLabelCell;
class NVPickerCell;
class NVPickerCellDelegate;
class NVSegmentedCell;
class NVSegmentedCellDelegate;
class NVTextFieldCell;
class NVTextViewCell;
class QObject;
class QWidget;
class TableView;
class TableViewCell;
class TextFieldEditDelegate;
class TransferDestinationCell;
class TransferPeriodicityCell;

// The form-row factory of the data-entry screens: each call takes the table's prototype of its identifier, puts
// the localized texts in it (keys missing from the string table show as themselves) and connects the delegate,
// so that a screen builds a row in one call. A table without a prototype of that identifier gives no cell.
namespace Cells {

// Registers the prototypes of every form row on the table (the transfer rows when the transfers area has
// handed in their makers).
void registerFormCells(TableView *table);
// The table of a form or summary screen: the light background, rows as high as their content, no selection and no
// separators, with the form rows registered.
TableView *formTable(QWidget *parent);

NVButtonCell *buttonCellWithTitle(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate);
// The same in the operation screens' primary look: green, highlighted light green with a light border.
NVButtonCell *primaryButtonCellWithTitle(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate);
NVTextFieldCell *textFieldCellWithLabelText(TableView *table, const QString &labelKey, TextFieldEditDelegate *delegate);
// The delegate is the screen: the delegate of the row's field (when it edits text fields) and of the row.
TransferDestinationCell *accBeneCellWithLabelText(TableView *table, const QString &labelKey, QObject *delegate,
                                                  std::shared_ptr<BeneficiaryWrapper> beneficiary);
NVAccPickerCell *accPickerCellWithLabelText(TableView *table, const QString &labelKey,
                                            NVAccPickerCellDelegate *delegate);
NVTextViewCell *textViewCellWithLabelText(TableView *table, const QString &labelKey, QObject *delegate);
// The titles are used as given.
NVSegmentedCell *segmentedCellWithLabelText(TableView *table, const QString &labelKey, const QStringList &titles,
                                            NVSegmentedCellDelegate *delegate);
TransferPeriodicityCell *periocityCellWithLabelText(TableView *table, const QString &labelKey, qint64 periodicity,
                                                    qint64 regularity, QObject *delegate);
NVPickerCell *pickerCellWithTextLabel(TableView *table, const QString &labelKey, bool isDatePicker,
                                      NVPickerCellDelegate *delegate);
NVLabelCell *labelCellWithTextLabel(TableView *table, const QString &textKey);
NVCurrencyTextFieldCell *currencyCellWithTextLabel(TableView *table, const QString &labelKey,
                                                   TextFieldEditDelegate *delegate);
NVButtonPickerStyleCell *buttonPickerSyleCellWithTextLabel(TableView *table, const QString &labelKey,
                                                           const QString &buttonTitleKey,
                                                           NVButtonPickerStyleDelegate *delegate);
// Puts the localized currency at the right of the row's text field, always shown: a label as wide as its text
// plus 15 points and as high as the row. A null key, or a row without a text field, changes nothing.
void addCurrencyString(const QString &currencyKey, TableViewCell *cell);

} // namespace Cells
