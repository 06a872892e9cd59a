/*
 * Makes the table that the forms use and fills in its cells. formTable registers the cell types;
 * the builders then ask the table for a cell by its type's identifier, set its texts and delegate,
 * and return null when the table gives no cell of that type. Registration therefore has to come
 * before any builder. Label and button texts arrive as keys and go through NVLocalized here.
 * addCurrencyString is a later step on a cell already built.
 */
#include "ui/cells/Cells.h"

#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVLabelCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/cells/NVSegmentedCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/cells/TransferFormCells.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/TextFieldEditDelegate.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int currencyFontSize = 14;
// Added to the measured text width. The text is aligned left, so this space falls to its right.
constexpr int currencyPadding = 15;

// The table's prototype of the cell's identifier as that cell; null without one.
template <class Cell>
Cell *dequeue(TableView *table, const char *identifier)
{
    // qobject_cast also gives null for a cell of another type, so callers need just one null check
    // for both cases.
    return qobject_cast<Cell *>(table->dequeueReusableCell(QString::fromLatin1(identifier)));
}

template <class Cell>
Cell *dequeue(TableView *table)
{
    // Registration uses the same constant, so the two cannot drift apart.
    return dequeue<Cell>(table, Cell::identifier);
}

// The text field of the two cell types that can carry a currency. Another cell type gives null,
// and addCurrencyString then does nothing, so a new type with an amount field has to be added
// here.
NVTextField *textFieldOf(TableViewCell *cell)
{
    if (auto *row = qobject_cast<NVTextFieldCell *>(cell))
        return row->textField();
    if (auto *row = qobject_cast<NVCurrencyTextFieldCell *>(cell))
        return row->textField();
    return nullptr;
}

} // namespace

namespace Cells {

void registerFormCells(TableView *table)
{
    table->registerCell<NVButtonCell>(NVButtonCell::identifier);
    table->registerCell<NVTextFieldCell>(NVTextFieldCell::identifier);
    table->registerCell<NVTextViewCell>(NVTextViewCell::identifier);
    table->registerCell<NVCurrencyTextFieldCell>(NVCurrencyTextFieldCell::identifier);
    table->registerCell<NVSegmentedCell>(NVSegmentedCell::identifier);
    table->registerCell<NVPickerCell>(NVPickerCell::identifier);
    table->registerCell<NVAccPickerCell>(NVAccPickerCell::identifier);
    table->registerCell<NVLabelCell>(NVLabelCell::identifier);
    table->registerCell<NVButtonPickerStyleCell>(NVButtonPickerStyleCell::identifier);
    // TransferDestinationCell and TransferPeriodicityCell, which two builders below ask for, are
    // not in the list above.
    TransferFormCells::registerOn(table);
}

TableView *formTable(QWidget *parent)
{
    auto *table = new TableView(parent);
    View::setBackgroundColor(table, BrandPalette::lightBackground());
    // The viewport is a widget of its own inside the table, so it is coloured as well as the frame
    // around it.
    View::setBackgroundColor(table->viewport(), BrandPalette::lightBackground());
    table->setAllowsSelection(false);
    table->setRowHeight(TableView::automaticDimension);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    registerFormCells(table);
    return table;
}

NVButtonCell *buttonCellWithTitle(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate)
{
    auto *cell = dequeue<NVButtonCell>(table);
    if (!cell)
        return nullptr;
    cell->setDelegate(delegate);
    cell->setButtonText(NVLocalized(titleKey));
    return cell;
}

// The plain button cell with the brand's colours laid over it. Text and delegate come from
// buttonCellWithTitle, so a change there reaches both kinds.
NVButtonCell *primaryButtonCellWithTitle(TableView *table, const QString &titleKey, NVButtonCellDelegate *delegate)
{
    NVButtonCell *cell = buttonCellWithTitle(table, titleKey, delegate);
    if (!cell)
        return nullptr;
    ZELUIButton *button = cell->button();
    button->setNormalBackgroundColor(BrandPalette::brandGreen());
    button->setNormalBorderColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    // The same colour as formTable's background, so on such a table the border blends in while the
    // button is highlighted.
    button->setHighlitedBorderColor(BrandPalette::lightBackground());
    return cell;
}

NVTextFieldCell *textFieldCellWithLabelText(TableView *table, const QString &labelKey, TextFieldEditDelegate *delegate)
{
    auto *cell = dequeue<NVTextFieldCell>(table);
    if (!cell)
        return nullptr;
    cell->textField()->setDelegate(delegate);
    // Clears hints that an earlier use may have left on the field. A caller that wants a special
    // keyboard sets its hints after this call.
    cell->textField()->setInputMethodHints(Qt::ImhNone);
    cell->setLabelText(NVLocalized(labelKey));
    return cell;
}

TransferDestinationCell *accBeneCellWithLabelText(TableView *table, const QString &labelKey, QObject *delegate,
                                                  std::shared_ptr<BeneficiaryWrapper> beneficiary)
{
    auto *cell = dequeue<TransferDestinationCell>(table);
    if (!cell)
        return nullptr;
    // The delegate comes as a QObject and is asked at run time whether it also handles text field
    // editing. If it does not, or is null, the field gets a null delegate while the cell still
    // gets the object itself.
    cell->accTextField()->setDelegate(dynamic_cast<TextFieldEditDelegate *>(delegate));
    cell->setDelegate(delegate);
    cell->setLabelText(NVLocalized(labelKey));
    cell->setBeneficicary(std::move(beneficiary));
    return cell;
}

NVAccPickerCell *accPickerCellWithLabelText(TableView *table, const QString &labelKey,
                                            NVAccPickerCellDelegate *delegate)
{
    auto *cell = dequeue<NVAccPickerCell>(table);
    if (!cell)
        return nullptr;
    cell->setDelegate(delegate);
    cell->setLabelText(NVLocalized(labelKey));
    return cell;
}

// Calling this again with the same delegate and cell does not double its events: Qt moves a filter
// that is already installed instead of adding it twice.
NVTextViewCell *textViewCellWithLabelText(TableView *table, const QString &labelKey, QObject *delegate)
{
    auto *cell = dequeue<NVTextViewCell>(table);
    if (!cell)
        return nullptr;
    // A text view's delegate watches its events: taking and losing the focus begin and end its editing.
    if (delegate)
        cell->textView()->installEventFilter(delegate);
    cell->setLabelText(NVLocalized(labelKey));
    return cell;
}

NVSegmentedCell *segmentedCellWithLabelText(TableView *table, const QString &labelKey, const QStringList &titles,
                                            NVSegmentedCellDelegate *delegate)
{
    auto *cell = dequeue<NVSegmentedCell>(table);
    if (!cell)
        return nullptr;
    cell->setLabelText(NVLocalized(labelKey));
    // Unlike the label, the titles are passed on as they come, with no lookup here.
    cell->setSegmentedTitles(titles);
    cell->setDelegate(delegate);
    return cell;
}

// Periodicity and regularity are both qint64, so swapped arguments still compile; the parameters
// take periodicity first, while the body sets regularity first.
TransferPeriodicityCell *periocityCellWithLabelText(TableView *table, const QString &labelKey, qint64 periodicity,
                                                    qint64 regularity, QObject *delegate)
{
    auto *cell = dequeue<TransferPeriodicityCell>(table);
    if (!cell)
        return nullptr;
    cell->setDelegate(delegate);
    cell->setSelectedRegularity(regularity);
    cell->setSelectedPeriodicity(periodicity);
    cell->setLabelText(NVLocalized(labelKey));
    // As in accBeneCellWithLabelText, the inner field gets a delegate only if the object
    // implements that interface.
    cell->numberOfTimesTextField()->setDelegate(dynamic_cast<TextFieldEditDelegate *>(delegate));
    return cell;
}

NVPickerCell *pickerCellWithTextLabel(TableView *table, const QString &labelKey, bool isDatePicker,
                                      NVPickerCellDelegate *delegate)
{
    auto *cell = dequeue<NVPickerCell>(table);
    if (!cell)
        return nullptr;
    cell->setDelegate(delegate);
    cell->setLabelText(NVLocalized(labelKey));
    // Set on every call, for false as well as true, so a cell used before as the other kind is
    // switched over.
    cell->setDatePicker(isDatePicker);
    return cell;
}

NVLabelCell *labelCellWithTextLabel(TableView *table, const QString &textKey)
{
    auto *cell = dequeue<NVLabelCell>(table);
    if (cell)
        cell->setInfoLabelText(NVLocalized(textKey));
    // Still null here when the table had no such cell, as with the other builders.
    return cell;
}

// Shows no currency yet; addCurrencyString puts it into the field of the returned cell.
NVCurrencyTextFieldCell *currencyCellWithTextLabel(TableView *table, const QString &labelKey,
                                                   TextFieldEditDelegate *delegate)
{
    auto *cell = dequeue<NVCurrencyTextFieldCell>(table);
    if (!cell)
        return nullptr;
    cell->textField()->setDelegate(delegate);
    cell->setLabelText(NVLocalized(labelKey));
    return cell;
}

// Both strings are keys, the label's first and the button's second; swapped ones still compile.
NVButtonPickerStyleCell *buttonPickerSyleCellWithTextLabel(TableView *table, const QString &labelKey,
                                                           const QString &buttonTitleKey,
                                                           NVButtonPickerStyleDelegate *delegate)
{
    auto *cell = dequeue<NVButtonPickerStyleCell>(table);
    if (!cell)
        return nullptr;
    cell->setLabelText(NVLocalized(labelKey));
    cell->setBtnTitle(NVLocalized(buttonTitleKey));
    cell->setDelegate(delegate);
    return cell;
}

// Puts the currency at the right end of the cell's text field. A null cell is accepted, so a
// builder's result can be passed on unchecked. A null key means no currency; an empty key that is
// not null does not count as one.
void addCurrencyString(const QString &currencyKey, TableViewCell *cell)
{
    NVTextField *field = cell ? textFieldOf(cell) : nullptr;
    if (currencyKey.isNull() || !field)
        return;
    // Made only after the checks, so an early return leaves no label behind. It has no parent
    // until it is handed to the field at the end.
    auto *label = new QLabel(NVLocalized(currencyKey));
    // Without this, QLabel would guess the format and could read the text as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(currencyFontSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Measured with the font set above, or the width would not fit the text: text 30 pixels wide
    // gives a label of 30 + 15 = 45. The height is the cell's at this moment and does not follow
    // later changes.
    label->resize(QFontMetrics(font).horizontalAdvance(label->text()) + currencyPadding, cell->height());
    field->setRightView(label);
}

} // namespace Cells
